#include "kit/qt/EditControl.h"

#include "kit/qt/PopupDoubleClickFilter.h"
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

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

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

// The longest prefix of `text` of at most `room` units that does not end
// inside a surrogate pair.
QString FittingPrefix(const QString& text, int room) {
    if (text.size() <= room)
        return text;
    int length = std::max(room, 0);
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// A single-line box takes a text up to its first line break, without
// carriage returns. Only the first `maximum` units of that are copied: a
// box never holds more than its limit, however long the clipboard's text.
QString FirstLine(QStringView text, qsizetype maximum) {
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak >= 0)
        text = text.first(lineBreak);
    QString line;
    while (!text.isEmpty() && line.size() < maximum) {
        const qsizetype carriageReturn = text.indexOf(u'\r');
        const QStringView piece = carriageReturn < 0 ? text : text.first(carriageReturn);
        line += piece.first(std::min(piece.size(), maximum - line.size()));
        text = text.sliced(carriageReturn < 0 ? text.size() : carriageReturn + 1);
    }
    return line;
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

int EditControl::Room() const {
    return m_limit - static_cast<int>(text().size() - selectedText().size());
}

// How many units of the box's text an input method's commit replaces: the
// range it names around the cursor, within what is left once the selection
// is removed, as QLineEdit applies it.
int EditControl::ReplacedUnits(const QInputMethodEvent& event) const {
    if (event.replacementLength() <= 0)
        return 0;
    const int length = static_cast<int>(text().size() - selectedText().size());
    const int cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    const int start = std::clamp(cursor + event.replacementStart(), 0, length);
    const int end = std::min(start + event.replacementLength(), length);
    return end - start;
}

// What the box keeps of `typed` taken one character after another, a
// surrogate pair being one character. Each must pass the digits-only rule
// and fit in the room left; a refused one does not stop the next. In a
// digits-only box "1a2" keeps "12"; with one unit of room, U+20000 (two
// units) followed by "a" keeps "a".
QString EditControl::KeptWhenTyped(const QString& typed, int room) const {
    QString kept;
    for (qsizetype i = 0; i < typed.size();) {
        const qsizetype units = typed.at(i).isHighSurrogate() && i + 1 < typed.size() &&
                                        typed.at(i + 1).isLowSurrogate()
                                    ? 2
                                    : 1;
        const QStringView character = QStringView(typed).mid(i, units);
        i += units;
        const bool allowed = !m_numbersOnly || (units == 1 && IsDigit(character.front()));
        if (allowed && kept.size() + units <= room)
            kept += character;
    }
    return kept;
}

void EditControl::InsertLimited(const QString& inserted) {
    const QString fitting = FittingPrefix(inserted, Room());
    if (fitting.size() < inserted.size())
        QApplication::beep();
    if (!fitting.isEmpty())
        insert(fitting);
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
        // One unit more than there is room for, so that InsertLimited knows
        // some was left out.
        InsertLimited(FirstLine(pasted, static_cast<qsizetype>(std::max(Room(), 0)) + 1));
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
    const QString typed = event->text();
    const QString kept = KeptWhenTyped(typed, Room());
    if (kept.size() == typed.size()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QApplication::beep();
    if (!kept.isEmpty())
        insert(kept);
    event->accept();
}

void EditControl::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QString kept = KeptWhenTyped(commit, Room() + ReplacedUnits(*event));
    if (kept.size() == commit.size()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition goes on; only the refused characters are left out.
    QApplication::beep();
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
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
