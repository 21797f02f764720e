#pragma once

#include <QString>
#include <QTimeEdit>

class QLineEdit;

// The Qt time editor inside the kit's time editor: relays its line edit's typing and reports each arrow
// step after the toolkit has stepped the current section.
class QTimeEditEx : public QTimeEdit
{
    Q_OBJECT

public:
    explicit QTimeEditEx(QWidget* parent = nullptr);

    QLineEdit* getLindEdit() const { return lineEdit(); }

signals:
    void emitTextEdited(const QString& text);
    void emitTextChanged(const QString& text);
    void emitTextFinish();
    void emitStepUp();
    void emitStepDown();

public slots:
    void stepUp();
    void stepDown();
};
