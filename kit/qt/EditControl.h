#pragma once

#include <QLineEdit>

#include <memory>

// An edit box. Beyond QLineEdit it keeps two rules of Windows' edit
// control:
//  - a text limit (EM_LIMITTEXT) in UTF-16 code units that binds what the
//    user types or pastes, never a text the program sets;
//  - ES_NUMBER: typed characters other than the digits 0-9 are refused; pasted
//    text is not filtered.
// Typed text is what a key inserts and what an input method commits, taken as
// if its characters were typed one after another; a refusal beeps.
// It leaves selecting the text on Tab to the dialog manager (DialogWindow).
class EditControl : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kNoLimit = 0x7FFFFFFE;

    EditControl(bool numbersOnly, QWidget* parent);
    ~EditControl() override;

    void SetLimit(int limit) { m_limit = limit; }
    int Limit() const { return m_limit; }

    // Inserts at the cursor as much of `text` as the limit leaves room for,
    // never splitting a surrogate pair; beeps when some of it is left out.
    void InsertLimited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Room() const;
    int ReplacedUnits(const QInputMethodEvent& event) const;
    QString KeptWhenTyped(const QString& text, int room) const;
    void PasteFromClipboard(bool selection);

    class LimitValidator;

    bool m_numbersOnly;
    int m_limit = kNoLimit;
    std::unique_ptr<LimitValidator> m_limitValidator;
};
