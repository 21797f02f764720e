/*
 * Reads XML or binary property lists into QVariant trees and writes trees as XML. load hands the
 * bytes to parse, which passes binary input to QBinaryPropertyList and walks other input with
 * parseValue; save gets its bytes from serialize, which walks the tree with writeValue. A refusal
 * inside parseValue travels up through each level, so the caller's value changes only on full
 * success. A binary list that is loaded and saved becomes XML.
 */
#include "QPropertyList.h"

#include "QBinaryPropertyList.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

bool parseValue(const QDomElement& e, QVariant& out)
{
    const QString tag = e.tagName();
    if (tag == QLatin1String("string")) {
        // Text is kept with its blanks, whereas numbers are trimmed before conversion.
        out = e.text();
    } else if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
        out = tag == QLatin1String("true");
    } else if (tag == QLatin1String("integer")) {
        bool ok = false;
        const qlonglong v = e.text().trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        out = v;
    } else if (tag == QLatin1String("real")) {
        bool ok = false;
        const double v = e.text().trimmed().toDouble(&ok);
        if (!ok)
            return false;
        out = v;
    } else if (tag == QLatin1String("data")) {
        // Base64 text is often wrapped and indented: simplified turns each run of white space into
        // one blank, and remove then deletes those.
        out = QByteArray::fromBase64(e.text().simplified().remove(QLatin1Char(' ')).toLatin1());
    } else if (tag == QLatin1String("date")) {
        out = QDateTime::fromString(e.text().trimmed(), Qt::ISODate);
    } else if (tag == QLatin1String("array")) {
        QVariantList list;
        // Stepping by elements passes over comments and the white space between items.
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            QVariant item;
            if (!parseValue(c, item))
                return false;
            list << item;
        }
        out = list;
    } else if (tag == QLatin1String("dict")) {
        QVariantMap map;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.tagName() != QLatin1String("key"))
                return false;
            // Keys and values alternate as siblings, so a key at the end without a value refuses
            // the whole list.
            const QDomElement valueElement = c.nextSiblingElement();
            if (valueElement.isNull())
                return false;
            QVariant item;
            if (!parseValue(valueElement, item))
                return false;
            map.insert(c.text(), item);
            // Moves on to the value, so that the loop's own step lands on the next key. Without
            // this the value would be taken for a key and refused.
            c = valueElement;
        }
        out = map;
    } else {
        return false;
    }
    return true;
}

void writeValue(QXmlStreamWriter& w, const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::QVariantMap: {
        w.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = v.toMap();
        // The map iterates in key order, so equal trees give the same text whatever order they
        // were filled in.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            w.writeTextElement(QStringLiteral("key"), it.key());
            writeValue(w, it.value());
        }
        w.writeEndElement();
        break;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        w.writeStartElement(QStringLiteral("array"));
        // toList also converts a QStringList, so both types share this branch.
        for (const QVariant& item : v.toList())
            writeValue(w, item);
        w.writeEndElement();
        break;
    }
    case QMetaType::Bool:
        w.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    // UIDs from a binary list are held as qulonglong, so they are written as plain integers.
    case QMetaType::ULongLong:
        w.writeTextElement(QStringLiteral("integer"), QString::number(v.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough for a double to read back as exactly the same
        // value.
        w.writeTextElement(QStringLiteral("real"), QString::number(v.toDouble(), 'g', 17));
        break;
    case QMetaType::QByteArray:
        w.writeTextElement(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64()));
        break;
    case QMetaType::QDateTime:
        // Converting to UTC first makes the text end in "Z", so it names the same moment in each
        // time zone.
        w.writeTextElement(QStringLiteral("date"), v.toDateTime().toUTC().toString(Qt::ISODate));
        break;
    default:
        // Types without a case of their own end up as text; an invalid variant becomes an empty
        // string element.
        w.writeTextElement(QStringLiteral("string"), v.toString());
        break;
    }
}

} // namespace

bool QPropertyList::parse(const QByteArray& bytes, QVariant& value)
{
    if (QBinaryPropertyList::isBinary(bytes))
        return QBinaryPropertyList::parse(bytes, value);
    QDomDocument document;
    // The false turns namespace processing off, so tag names are compared as they are written.
    if (!document.setContent(bytes, false))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("plist"))
        return false;
    // Only the first element under the root is read; later siblings are ignored.
    const QDomElement top = root.firstChildElement();
    if (top.isNull())
        return false;
    QVariant parsed;
    if (!parseValue(top, parsed))
        return false;
    value = parsed;
    return true;
}

bool QPropertyList::load(const QString& path, QVariant& value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return parse(file.readAll(), value);
}

QByteArray QPropertyList::serialize(const QVariant& value)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    w.writeStartElement(QStringLiteral("plist"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeValue(w, value);
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

bool QPropertyList::save(const QString& path, const QVariant& value)
{
    const QByteArray bytes = serialize(value);
    // QSaveFile writes to a temporary file and replaces the target in commit. Returning early
    // discards the new data and leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
