/*
 * Decodes a binary property list from a byte array into a QVariant tree. After the magic check,
 * Reader::read takes the layout from the 32-byte trailer and descends from the top object. object
 * guards and caches each entry, parseObject decodes it by its marker byte, and containers call
 * object again for their children. A refusal at any depth returns false all the way up, and parse
 * assigns the caller's value only after full success.
 */
#include "QBinaryPropertyList.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <cstring>
#include <vector>

namespace {

const char kMagic[] = "bplist00";
const int kMagicSize = 8;
const int kTrailerSize = 32;
// Deeper nesting than any real list has; keeps the recursion off the end of the stack.
const int kMaxDepth = 256;

class Reader
{
public:
    // Keeps a bare pointer into the array without copying it, so the array must outlive the reader
    // and stay unchanged.
    explicit Reader(const QByteArray& bytes)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.constData()))
        , m_size(quint64(bytes.size()))
    {
    }

    bool read(QVariant& out)
    {
        // The least possible size is 8 + 1 + 32 = 41 bytes. The check also keeps the subtraction
        // below from wrapping.
        if (m_size < quint64(kMagicSize + 1 + kTrailerSize))
            return false;
        const quint64 trailer = m_size - kTrailerSize;
        // Trailer bytes 6 and 7 hold the entry widths, followed by three 8-byte numbers: object
        // count, top object's index and table position.
        m_offsetSize = m_data[trailer + 6];
        m_refSize = m_data[trailer + 7];
        const quint64 count = be(trailer + 8, 8);
        const quint64 top = be(trailer + 16, 8);
        m_tableOffset = be(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        // From here on the object area ends at m_tableOffset, which fits, length and refs use as
        // their limit.
        if (m_tableOffset < quint64(kMagicSize) + 1 || m_tableOffset > trailer)
            return false;
        // Every object needs an entry in the offset table, which must fit before the trailer.
        if (count == 0 || count > (trailer - m_tableOffset) / m_offsetSize || top >= count)
            return false;
        // The count is now bounded by the file's own size, which limits both vectors and keeps the
        // table lookups in parseObject in range.
        m_count = count;
        m_state.assign(count, Unvisited);
        m_cache.assign(count, QVariant());
        return object(top, 0, out);
    }

private:
    // An entry goes from Unvisited through InProgress to Done. After a failure it stays
    // InProgress, which does no harm because the whole read is given up.
    enum State : unsigned char
    {
        Unvisited,
        InProgress,
        Done
    };

    // Reads a big-endian number: the bytes 01 02 give 258. It checks no bounds, so callers must
    // first prove the range, and size may be at most 8.
    quint64 be(quint64 pos, unsigned size) const
    {
        quint64 v = 0;
        for (unsigned i = 0; i < size; ++i)
            v = (v << 8) | m_data[pos + i];
        return v;
    }

    // True when [pos, pos + length) lies inside the object area.
    bool fits(quint64 pos, quint64 length) const
    {
        // Subtracting instead of adding pos and length keeps a huge length from wrapping round and
        // passing.
        return pos <= m_tableOffset && length <= m_tableOffset - pos;
    }

    // Length of a container or string: the marker's low nibble, or a following integer object.
    bool length(quint64& pos, unsigned nibble, quint64& out) const
    {
        // For the bytes 5F 10 20 the nibble is 15, the integer marker 10 announces one byte, and
        // the length is 32. pos then stands on the first content byte.
        if (nibble != 0xF) {
            out = nibble;
            return true;
        }
        if (!fits(pos, 1))
            return false;
        const unsigned char marker = m_data[pos++];
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3)
            return false;
        const unsigned size = 1u << (marker & 0x0F);
        if (!fits(pos, size))
            return false;
        out = be(pos, size);
        pos += size;
        return true;
    }

    bool refs(quint64 pos, quint64 n, std::vector<quint64>& out) const
    {
        // Callers have already kept pos within the object area, so the subtraction cannot wrap;
        // dividing avoids an overflow in n * m_refSize.
        if (n > (m_tableOffset - pos) / m_refSize)
            return false;
        out.resize(size_t(n));
        for (quint64 i = 0; i < n; ++i) {
            out[size_t(i)] = be(pos + i * m_refSize, m_refSize);
            if (out[size_t(i)] >= m_count)
                return false;
        }
        return true;
    }

    bool object(quint64 index, int depth, QVariant& out)
    {
        if (m_state[index] == Done) {
            // Shared objects are read once: a list made of many references to one large
            // subtree cannot blow up.
            out = m_cache[index];
            return true;
        }
        // An entry met again while in progress contains itself, so this stops cycles, while the
        // depth limit stops long chains.
        if (m_state[index] == InProgress || depth > kMaxDepth)
            return false;
        m_state[index] = InProgress;
        if (!parseObject(index, depth, out))
            return false;
        m_cache[index] = out;
        m_state[index] = Done;
        return true;
    }

    bool parseObject(quint64 index, int depth, QVariant& out)
    {
        // The index is below m_count, checked by read for the top object and by refs for the
        // others, so this table entry exists.
        quint64 pos = be(m_tableOffset + index * m_offsetSize, m_offsetSize);
        if (pos < quint64(kMagicSize) || !fits(pos, 1))
            return false;
        const unsigned char marker = m_data[pos++];
        const unsigned nibble = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09) {
                out = marker == 0x09;
                return true;
            }
            return false;
        case 0x1: {
            if (nibble > 4)
                return false;
            // The nibble is the power of two of the size: marker 11 means two bytes, 13 means
            // eight.
            const unsigned size = 1u << nibble;
            if (!fits(pos, size))
                return false;
            if (size == 16) {
                // Large unsigned values: the upper half must be zero.
                if (be(pos, 8) != 0)
                    return false;
                out = qulonglong(be(pos + 8, 8));
                return true;
            }
            // One to four bytes are unsigned, eight bytes are signed.
            out = qlonglong(be(pos, size));
            return true;
        }
        case 0x2: {
            if (nibble != 2 && nibble != 3)
                return false;
            const unsigned size = 1u << nibble;
            if (!fits(pos, size))
                return false;
            if (size == 4) {
                // be has already put the bytes in the host's order, so copying the bits gives the
                // value without an illegal pointer cast.
                const quint32 bits = quint32(be(pos, 4));
                float f;
                std::memcpy(&f, &bits, sizeof f);
                out = double(f);
            } else {
                const quint64 bits = be(pos, 8);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                out = d;
            }
            return true;
        }
        case 0x3: {
            if (marker != 0x33 || !fits(pos, 8))
                return false;
            const quint64 bits = be(pos, 8);
            double seconds;
            std::memcpy(&seconds, &bits, sizeof seconds);
            // Seconds since 2001-01-01 UTC; anything outside a sane range is corrupt.
            if (!(seconds > -1e11 && seconds < 1e11))
                return false;
            // NaN fails the comparison above too, so the multiplied value stays within 1e14
            // milliseconds and fits a qint64.
            const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
            out = epoch.addMSecs(qint64(seconds * 1000.0));
            return true;
        }
        case 0x4: {
            quint64 n = 0;
            if (!length(pos, nibble, n) || !fits(pos, n))
                return false;
            // This constructor copies the bytes, so the result does not depend on the input array.
            out = QByteArray(reinterpret_cast<const char*>(m_data + pos), int(n));
            return true;
        }
        case 0x5: {
            quint64 n = 0;
            if (!length(pos, nibble, n) || !fits(pos, n))
                return false;
            out = QString::fromLatin1(reinterpret_cast<const char*>(m_data + pos), int(n));
            return true;
        }
        case 0x6: {
            quint64 n = 0;
            // The length counts 16-bit units, not bytes, hence the division by 2. A character
            // outside the basic plane takes two units.
            if (!length(pos, nibble, n) || n > (m_tableOffset - pos) / 2)
                return false;
            QString text(int(n), Qt::Uninitialized);
            for (quint64 i = 0; i < n; ++i)
                text[int(i)] = QChar(ushort(be(pos + 2 * i, 2)));
            out = text;
            return true;
        }
        case 0x8: {
            // Here the nibble is the size less one, unlike integers: marker 80 means one byte, 83
            // four.
            const unsigned size = nibble + 1;
            if (size > 8 || !fits(pos, size))
                return false;
            out = qulonglong(be(pos, size));
            return true;
        }
        case 0xA:
        case 0xC: {
            quint64 n = 0;
            std::vector<quint64> items;
            if (!length(pos, nibble, n) || !refs(pos, n, items))
                return false;
            QVariantList list;
            list.reserve(int(n));
            for (quint64 ref : items) {
                QVariant item;
                if (!object(ref, depth + 1, item))
                    return false;
                list << item;
            }
            out = list;
            return true;
        }
        case 0xD: {
            quint64 n = 0;
            std::vector<quint64> all;
            // All key references come first, then all values: with n = 2 the order is key 0, key
            // 1, value 0, value 1, so key i belongs to entry n + i. Testing n against m_count
            // first keeps 2 * n from wrapping.
            if (!length(pos, nibble, n) || n > m_count || !refs(pos, 2 * n, all))
                return false;
            QVariantMap map;
            for (quint64 i = 0; i < n; ++i) {
                QVariant key;
                QVariant item;
                if (!object(all[size_t(i)], depth + 1, key) || key.userType() != QMetaType::QString)
                    return false;
                if (!object(all[size_t(n + i)], depth + 1, item))
                    return false;
                // A repeated key keeps its last value, and the map sorts by key, so the file's
                // order is lost.
                map.insert(key.toString(), item);
            }
            out = map;
            return true;
        }
        default:
            return false;
        }
    }

    const unsigned char* m_data;
    quint64 m_size;
    quint64 m_tableOffset = 0;
    quint64 m_count = 0;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    std::vector<State> m_state;
    std::vector<QVariant> m_cache;
};

} // namespace

bool QBinaryPropertyList::isBinary(const QByteArray& bytes)
{
    // The explicit size leaves out the terminating zero of kMagic.
    return bytes.startsWith(QByteArray::fromRawData(kMagic, kMagicSize));
}

bool QBinaryPropertyList::parse(const QByteArray& bytes, QVariant& value)
{
    if (!isBinary(bytes))
        return false;
    QVariant parsed;
    Reader reader(bytes);
    if (!reader.read(parsed))
        return false;
    value = parsed;
    return true;
}
