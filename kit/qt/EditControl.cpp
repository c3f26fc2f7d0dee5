#include "kit/qt/EditControl.h"

#include "kit/EditInput.h"
#include "kit/qt/PopupDoubleClickFilter.h"
#include "kit/qt/QtText.h"
#include "kit/qt/ReportingApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <iterator>

namespace {

// The keys QLineEdit acts on before it looks at a key's text (Qt 6.4,
// QWidgetLineControl::processKeyEvent): their text is never inserted.
constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::Cut,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::MoveToNextChar,
    QKeySequence::SelectNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::Delete,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteCompleteLine,
};

// Whether QLineEdit inserts the text of this key event: the key is none of
// its editing keys, and the text passes QInputControl::isAcceptableInput.
// The modifiers decide nothing else: Ctrl and Ctrl+Shift alone insert
// nothing, while Alt, Super and Ctrl+Alt (AltGr) insert the key's text, so
// Super+A brings "a" like A does.
bool LineEditInsertsText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Direction_L:
    case Qt::Key_Direction_R:
        return false;
    default:
        break;
    }
    if (std::any_of(std::begin(kEditingKeys), std::end(kEditingKeys),
                    [&](QKeySequence::StandardKey key) { return event.matches(key); }))
        return false;
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return true;
    if (event.modifiers() == Qt::ControlModifier ||
        event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

// Whatever way text gets in by the user (a path the handlers above do not
// know of, say), the result may not pass the limit.
class EditControl::LimitValidator : public QValidator {
public:
    explicit LimitValidator(const EditControl* edit) : QValidator(nullptr), m_edit(edit) {}
    State validate(QString& text, int&) const override {
        return text.size() <= m_edit->Limit() ? Acceptable : Invalid;
    }

private:
    const EditControl* m_edit;
};

EditControl::EditControl(bool numbersOnly, QWidget* parent)
    : QLineEdit(parent), m_numbersOnly(numbersOnly),
      m_limitValidator(std::make_unique<LimitValidator>(this)) {
    setAcceptDrops(false);
    setValidator(m_limitValidator.get());
}

EditControl::~EditControl() { setValidator(nullptr); }

// The selection, or the caret, as the kit's rules take it.
EditSelection EditControl::Selection() const {
    const int length = static_cast<int>(text().size());
    if (!hasSelectedText())
        return {length, cursorPosition(), cursorPosition()};
    const int start = selectionStart();
    return {length, start, start + static_cast<int>(selectedText().size())};
}

// Memory runs out here in practice: a paste can bring any amount of text.
// The failure is reported here, before it unwinds through Qt's widget code,
// which Debian builds without clean-up on unwinding (what its frames hold
// would stay allocated). ReportingApplication covers every other path.
void EditControl::PasteFromClipboard(bool selection) {
    if (isReadOnly())
        return;
    try {
        const QString pasted = QApplication::clipboard()->text(selection ? QClipboard::Selection
                                                                         : QClipboard::Clipboard);
        const KeptText kept = KeptWhenPasted(Utf16Of(pasted), EditRoom(m_limit, Selection()));
        if (kept.leftOut)
            QApplication::beep();
        if (!kept.text.empty())
            insert(ToQString(kept.text));
    } catch (...) {
        ReportingApplication::ReportException();
    }
}

void EditControl::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFromClipboard(false);
        event->accept();
        return;
    }
    if (isReadOnly() || !LineEditInsertsText(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const KeptText kept =
        KeptWhenTyped(Utf16Of(event->text()), m_numbersOnly, EditRoom(m_limit, Selection()));
    if (!kept.leftOut) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QApplication::beep();
    if (!kept.text.empty())
        insert(ToQString(kept.text));
    event->accept();
}

void EditControl::inputMethodEvent(QInputMethodEvent* event) {
    // The commit replaces the selection and the range the event names around
    // the caret, as QLineEdit applies it.
    const int room = EditRoomForCommit(m_limit, Selection(), event->replacementStart(),
                                       event->replacementLength());
    const KeptText kept = KeptWhenTyped(Utf16Of(event->commitString()), m_numbersOnly, room);
    if (!kept.leftOut) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition goes on; only the refused characters are left out.
    QApplication::beep();
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(ToQString(kept.text), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void EditControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    PopupDoubleClickFilter::Install(menu);
    // Paste goes through the limit like typed text. The standard menu's
    // entries carry their shortcut after a tab, whatever the language.
    const QString pasteSuffix =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(pasteSuffix)) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { PasteFromClipboard(false); });
        }
    }
    menu->popup(event->globalPos());
}

void EditControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        PasteFromClipboard(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// QLineEdit selects its text when Tab brings the focus, while the focus is
// still arriving: screen readers then hear of the caret before the focus
// and stay silent. The dialog manager selects the text once the focus has
// arrived instead.
void EditControl::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent withoutSelecting(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelecting);
}
