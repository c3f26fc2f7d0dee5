#include "kit/EditControl.h"

#include "kit/MessageBox.h"
#include "kit/PopupDoubleClickFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

namespace {

bool IsDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsPrintable(const QString& text) {
    return !text.isEmpty() &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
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

bool EditControl::RefusesTyped(const QString& typed) const {
    return (m_numbersOnly && !IsDigits(typed)) || typed.size() > Room();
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
        AfxReportHandlerException();
    }
}

void EditControl::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFromClipboard(false);
        event->accept();
        return;
    }
    const bool typing = IsPrintable(event->text()) &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (typing && RefusesTyped(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditControl::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() || !RefusesTyped(commit)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Keep the composition going but drop the refused commit.
    QApplication::beep();
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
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
    if (event->button() == Qt::MiddleButton &&
        QApplication::clipboard()->supportsSelection()) {
        PasteFromClipboard(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
