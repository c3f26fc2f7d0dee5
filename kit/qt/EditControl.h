#pragma once

#include "kit/EditLimit.h"

#include <QLineEdit>

#include <memory>

// An edit box. Beyond QLineEdit it keeps two rules of Windows' edit
// control, which the kit decides (kit/EditLimit.h, kit/EditInput.h):
//  - a text limit (EM_LIMITTEXT) in UTF-16 code units that binds what the
//    user types or pastes, never a text the program sets;
//  - ES_NUMBER: typed characters other than the digits 0-9 are refused; pasted
//    text is not filtered.
// Typed text is what a key inserts and what an input method commits; a
// refusal beeps. What stays here is Qt's part: which events bring text.
// It leaves selecting the text on Tab to the dialog manager (DialogWindow).
class EditControl : public QLineEdit {
    Q_OBJECT

public:
    EditControl(bool numbersOnly, QWidget* parent);
    ~EditControl() override;

    void SetLimit(int limit) { m_limit = limit; }
    int Limit() const { return m_limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditSelection Selection() const;
    void PasteFromClipboard(bool selection);

    class LimitValidator;

    bool m_numbersOnly;
    int m_limit = kEditNoLimit;
    std::unique_ptr<LimitValidator> m_limitValidator;
};
