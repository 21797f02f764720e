#pragma once

#include <QLabel>
#include <QString>

class QLineEdit;

// A label that shortens its name with "..." until it fits (the tool tip then holds the whole name), and
// renames it in place with a line edit that refuses the characters a file name cannot hold and, by
// default, keeps the extension.
class RetractLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RetractLabel(QWidget* parent = nullptr);

    // Stores the name and shows it shortened to fit; hides QLabel::setText.
    void setText(const QString& text);
    QString getName() const { return m_name; }
    int getTextWidth() const { return m_textWidth; }
    void setPixelSize(int size) { m_pixelSize = size; }
    void setIgnoreExten(bool ignore) { m_ignoreExtension = ignore; }
    // Opens the in-place editor.
    void setCanEditText(bool edit);
    QLineEdit* editor() const { return m_editor; }
    bool isEditing() const { return m_editing; }

    // The name up to its last "." (the whole name without one) and the extension from it.
    static QString baseName(const QString& name);
    static QString extension(const QString& name);
    // True for text that holds none of / : * " < > | ? and no backslash.
    static bool isAcceptedName(const QString& text);

signals:
    void emitChangeName();

public slots:
    void RenameOK();
    void NameChange(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_name;
    QLineEdit* m_editor = nullptr;
    QString m_editText;
    int m_pixelSize = 13;
    int m_textWidth = -1;
    bool m_ignoreExtension = true;
    bool m_editing = false;
};
