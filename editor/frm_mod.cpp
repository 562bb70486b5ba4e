#include "editor/frm_mod.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTimer>

#include "core/colour_text.h"
#include "core/input_method.h"
#include "core/settings_file.h"
#include "core/settings_not_saved.h"
#include "core/title.h"
#include "editor/frm_mod_controls.h"
#include "editor/frm_mod_menus.h"
#include "memowindow/window_ops.h"
#include "platform/control_events.h"
#include "platform/controls.h"
#include "platform/dialog_routines.h"
#include "platform/font_mapping.h"
#include "platform/qt_text.h"
#include "platform/sjis_guard.h"
#include "sjis/sjis.h"

namespace editor {
namespace {

void setTextColour(QWidget& w, std::uint32_t rgb) {
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, platform::toQColor(rgb));
    w.setPalette(p);
}

std::int16_t flipped(std::int16_t on) { return on != 0 ? 0 : -1; }

// A selection as plain text with LF line breaks (Qt writes a paragraph separator).
QString selectedPlainText(const QTextCursor& c) {
    QString t = c.selectedText();
    t.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    t.replace(QChar::LineSeparator, QChar(u'\n'));
    return t;
}

}  // namespace

// The area below the menu bar: it holds the controls and carries the bevel.
class FrmMod::Client final : public QWidget {
public:
    Client(FrmMod& owner) : QWidget(&owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        owner_.Form_Paint(p);
    }

private:
    FrmMod& owner_;
};

FrmMod::FrmMod(core::Program& program, const core::TwipRect& newMemoScreen)
    : platform::DialogWindow(program),
      program_(program),
      newMemoScreen_(newMemoScreen),
      client_(new Client(*this)),
      menus_(std::make_unique<platform::MenuSet>(FrmModMenus(), menuCommands(), this)),
      menuBar_(menus_->buildMenuBar(this)),
      controls_(*this, FrmModControls(*program.services.screen)),
      txt1_(&controls_.get<QPlainTextEdit>("Txt1")),
      cmbFontSize_(&controls_.get<QComboBox>("CmbFontSize")),
      cmdOK_(&controls_.get<QPushButton>("CmdOK")),
      cmdCnt_(&controls_.get<QPushButton>("CmdCnt")),
      cmdIme_(&controls_.get<QPushButton>("CmdIme")),
      // Before the text-change handler is bound, so that the handler sees the text as stored.
      guard_(platform::SjisGuard::attach(txt1_, program, sjis::Reading::Memo)) {
    setObjectName("FrmMod");
    setHelpContext(kHelpContext);
    setDesignFont(kDesignFont, kDesignPoints);
    for (int i = 0; i < kPhraseLists; ++i)
        lstSien_[static_cast<std::size_t>(i)] = &controls_.get<QListWidget>("LstSien", i);
    // Each entry is one line of the one font: the lists need not measure every entry to lay
    // themselves out, which keeps a long phrase file from slowing the opening down.
    for (QListWidget* list : lstSien_) {
        list->setUniformItemSizes(true);
        list->installEventFilter(this);
    }
    // What is typed into the font-size box is a size, not a new entry of its list.
    cmbFontSize_->setInsertPolicy(QComboBox::NoInsert);
    // Tab goes on to the next control, as in every text box of the program.
    txt1_->setTabChangesFocus(true);
    for (const auto& e : controls_.entries())
        if (e.name == "LblDate" || e.name == "LblYou") static_cast<QLabel*>(e.widget)->setAlignment(Qt::AlignCenter);
    connect(menus_->menu("MnEdit"), &QMenu::aboutToShow, this, [this] { MnEdit_Click(); });
    connect(menus_->menu("MnOpt"), &QMenu::aboutToShow, this, [this] { MnOpt_Click(); });
    bindHandlers();
    Form_Load();
}

FrmMod::~FrmMod() = default;

QWidget& FrmMod::surface() { return *client_; }

std::vector<platform::MenuCommand> FrmMod::menuCommands() {
    return {
        {"MnEditItem", [this](int i) { MnEditItem_Click(i); }}, {"MnFontSbt", [this](int i) { MnFontSbt_Click(i); }},
        {"MnSienInp", [this](int) { MnSienInp_Click(); }},      {"MnTitle", [this](int) { MnTitle_Click(); }},
        {"MnHelpItem", [this](int i) { MnHelpItem_Click(i); }},
    };
}

void FrmMod::bindHandlers() {
    using platform::Event;
    const platform::Binding handlers[] = {
        {"Txt1", Event::Change, [this] { Txt1_Change(); }},
        {"CmbFontSize", Event::Select, [this] { CmbFontSize_Click(); }},
        {"CmbFontSize", Event::LostFocus, [this] { CmbFontSize_LostFocus(); }},
        {"LblBCol", Event::Click, [this](int i) { LblBCol_Click(i); }},
        {"CmdDate", Event::Click, [this] { CmdDate_Click(); }},
        {"CmdIme", Event::Click, [this] { CmdIme_Click(); }},
        {"CmdOK", Event::Click, [this] { CmdOK_Click(); }},
        {"CmdCnt", Event::Click, [this] { CmdCnt_Click(); }},
        {"CmdCan", Event::Click, [this] { CmdCan_Click(); }},
        {"CmdMonth", Event::Click, [this](int i) { CmdMonth_Click(i); }},
        {"LblDate", Event::Click, [this](int i) { LblDate_Click(i); }},
        {"OptPlus", Event::Click, [this](int i) { OptPlus_Click(i); }},
        {"LstSien", Event::Click, [this](int i) { LstSien_Click(i); }},
        {"LstSien", Event::DblClick, [this](int i) { LstSien_DblClick(i); }},
    };
    controls_.bind(handlers);
}

// ---- Loading, activation, painting ----

void FrmMod::Form_Load() {
    for (int i = 0; i < kPhraseLists; ++i) {
        QListWidget& list = LstSien(i);
        core::TwipRect r = childRectTwips(list);
        r.height = i == 0 ? kList0Height : kList1Height;
        setChildRectTwips(list, r);
    }
    setWidthOfForm(program_.settings.Default.Extend != 0 ? kWideWidth : kNarrowWidth);
    centre();
    platform::FillFontSizes(cmbFontSize_);
    phrases_ = LoadPhraseLists(program_);
    for (int i = 0; i < kPhraseLists; ++i)
        for (const std::string& entry : phrases_[static_cast<std::size_t>(i)]) LstSien(i).addItem(boxForm(entry));
    const core::DateTime now = program_.services.clock->now();
    shown_ = {now.year, now.month};
    controls_.get<QRadioButton>("OptPlus", 0).setChecked(true);
}

void FrmMod::prepare(const EditorPreparation& p) {
    fontSize_ = p.look.fontSize;
    bold_ = p.look.bold;
    italic_ = p.look.italic;
    backColor_ = p.look.backColor;
    foreColor_ = p.look.foreColor;
    applyTextFont();
    applyTextColours();
    stored_ = platform::StoredText(p.text, sjis::Reading::Memo);
    guard_->load(stored_.shown());
    cmdOK_->setEnabled(p.okEnabled);
    cmdCnt_->setVisible(p.continueVisible);
    if (p.continueVisible) cmdCnt_->setEnabled(false);
}

bool FrmMod::event(QEvent* e) {
    const bool handled = platform::DialogWindow::event(e);
    // Also when it is first shown: a window manager that keeps new windows from taking the focus
    // must not leave the editor without its caption, swatches and calendar.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !shownOnce_)) {
        shownOnce_ = true;
        Form_Activate();
    }
    return handled;
}

void FrmMod::Form_Activate() {
    static const std::string kCaption = sjis::lit("編集");
    setCaption(kCaption);
    const core::PaletteSettings& palette = program_.settings.DefColor;
    for (int i = 1; i <= kSwatches; ++i) {
        auto& swatch = controls_.get<platform::TextLabel>("LblBCol", i);
        const auto k = static_cast<std::size_t>(i);
        swatchBack_[k] = core::TextToColor(palette.Back[k]);
        swatchFore_[k] = core::TextToColor(palette.Fore[k]);
        QPalette pal = swatch.palette();
        pal.setColor(QPalette::Window, platform::toQColor(swatchBack_[k]));
        pal.setColor(QPalette::WindowText, platform::toQColor(swatchFore_[k]));
        swatch.setPalette(pal);
        swatch.setAutoFillBackground(true);
        swatch.setText(platform::toQt(palette.Name[k]));
    }
    showImeState();
    applyTextFont();
    menus_->item("MnFontSbt", 0)->setChecked(bold_);
    menus_->item("MnFontSbt", 1)->setChecked(italic_);
    cmbFontSize_->setEditText(QString::number(fontSize_));
    drawMonth();
    txt1_->moveCursor(QTextCursor::End);
    focusText();
}

void FrmMod::Form_Paint(QPainter& painter) { memowindow::DrawBevel(painter, *client_, 1, 1); }

void FrmMod::placeMenuBar() {
    const int barHeight = menuBar_->sizeHint().height();
    const int width = platform::twipsToPixelSize(widthTwips(), twipsPerPixelX());
    menuBar_->setGeometry(0, 0, width, barHeight);
    client_->setGeometry(0, barHeight, width, platform::twipsToPixelSize(kDesignHeight, twipsPerPixelY()));
}

void FrmMod::setWidthOfForm(int widthTwips) {
    const int barTwips = menuBar_->sizeHint().height() * twipsPerPixelY();
    resizeTwips(widthTwips, kDesignHeight + barTwips);
    placeMenuBar();
    // The calendar panel lies right of the line; in the narrow form it is outside the window and
    // is kept out of the tab order as well.
    const bool wide = widthTwips >= kWideWidth;
    controls_.get<QWidget>("Frame5").setVisible(wide);
    controls_.get<QWidget>("CmdDate").setVisible(wide);
    client_->update();
}

// ---- The text box ----

void FrmMod::applyTextFont() {
    txt1_->setFont(platform::memoFont(program_.settings.Default.Font, RoundHalfEven(fontSize_), bold_, italic_));
}

void FrmMod::applyTextColours() {
    QPalette p = txt1_->palette();
    p.setColor(QPalette::Base, platform::toQColor(backColor_));
    p.setColor(QPalette::Text, platform::toQColor(foreColor_));
    txt1_->setPalette(p);
}

std::optional<std::string> FrmMod::storedText() const { return stored_.bytesFor(txt1_->toPlainText()); }

QString FrmMod::boxForm(std::string_view sjisText) {
    QString t = platform::memoToQt(sjisText);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(u'\r'), QChar(u'\n'));
    return t;
}

void FrmMod::Txt1_Change() {
    const int n = platform::SjisLength(txt1_->toPlainText());
    switch (TextChangeRule(n)) {
        case TextState::TooLong:
            platform::ReportTooLong(txt1_, kMemoTextLimit, program_);
            break;
        case TextState::Empty:
            cmdOK_->setEnabled(false);
            cmdCnt_->setEnabled(false);
            break;
        case TextState::Filled:
            cmdOK_->setEnabled(true);
            cmdCnt_->setEnabled(true);
            break;
    }
}

void FrmMod::insertText(const std::string& sjisText) {
    QTextCursor c = txt1_->textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(boxForm(sjisText));
    c.endEditBlock();
    txt1_->setTextCursor(c);
}

void FrmMod::focusText() { txt1_->setFocus(Qt::OtherFocusReason); }

// ---- Font size, swatches, time stamp, input method ----

void FrmMod::CmbFontSize_Click() {
    const std::string text = platform::fromQt(cmbFontSize_->currentText()).value_or(std::string());
    const FontSizeEntry e = FontSizeRule(text, program_.settings.Default.FontSize);
    if (e.replaced) cmbFontSize_->setEditText(QString::number(e.size));
    fontSize_ = e.size;
    applyTextFont();
}

void FrmMod::CmbFontSize_LostFocus() { CmbFontSize_Click(); }

void FrmMod::LblBCol_Click(int index) {
    if (index < 1 || index > kSwatches) return;
    const auto k = static_cast<std::size_t>(index);
    backColor_ = swatchBack_[k];
    foreColor_ = swatchFore_[k];
    applyTextColours();
    const std::string name = program_.settings.DefColor.Name[k];
    if (auto title = SwatchTitle(program_.settings.Default.Title, txt1_->document()->isEmpty(), name)) {
        txt1_->setPlainText(boxForm(*title));
        txt1_->moveCursor(QTextCursor::End);
    }
    focusText();
}

void FrmMod::CmdDate_Click() {
    insertText(TimeStampInsertion(program_, txt1_->document()->isEmpty()));
    focusText();
}

void FrmMod::showImeState() {
    core::InputMethod* ime = program_.services.inputMethod;
    const bool open = ime && ime->isOpen();
    cmdIme_->setText(open ? QString::fromUtf8("あ") : QStringLiteral("A"));
    // The letter is the state; a reader hears it in words beside the button's name.
    cmdIme_->setAccessibleDescription(open ? QString::fromUtf8("日本語入力 オン")
                                           : QString::fromUtf8("日本語入力 オフ"));
}

void FrmMod::CmdIme_Click() {
    // The input method belongs to the text box: it has the focus while the state is asked and set.
    focusText();
    if (core::InputMethod* ime = program_.services.inputMethod) ime->setOpen(!ime->isOpen());
    showImeState();
    focusText();
}

// ---- Menus ----

void FrmMod::MnEdit_Click() {
    const bool selected = txt1_->textCursor().hasSelection();
    menus_->item("MnEditItem", 0)->setEnabled(selected);
    menus_->item("MnEditItem", 1)->setEnabled(selected);
    menus_->item("MnEditItem", 2)->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

void FrmMod::MnEditItem_Click(int index) {
    QClipboard* clipboard = QApplication::clipboard();
    QTextCursor c = txt1_->textCursor();
    switch (index) {
        case 0:  // cut
        case 1:  // copy
            // The shortcut of an item works whenever the menu last left it enabled: without a
            // selection the clipboard keeps what it holds.
            if (!c.hasSelection()) break;
            clipboard->clear();
            clipboard->setText(selectedPlainText(c));
            if (index == 0) {
                c.removeSelectedText();
                txt1_->setTextCursor(c);
            }
            break;
        case 2: {  // paste
            QString t = clipboard->text();
            if (t.isEmpty()) break;
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            t.replace(QChar(u'\r'), QChar(u'\n'));
            c.beginEditBlock();
            c.removeSelectedText();
            c.insertText(t);
            c.endEditBlock();
            txt1_->setTextCursor(c);
            break;
        }
        default:
            break;
    }
    focusText();
}

void FrmMod::MnFontSbt_Click(int index) {
    bool& on = index == 0 ? bold_ : italic_;
    on = !on;
    menus_->item("MnFontSbt", index)->setChecked(on);
    applyTextFont();
    focusText();
}

void FrmMod::MnOpt_Click() {
    menus_->item("MnSienInp")->setChecked(program_.settings.Default.Extend != 0);
    menus_->item("MnTitle")->setChecked(program_.settings.Default.Title != 0);
}

void FrmMod::MnSienInp_Click() {
    std::int16_t& extend = program_.settings.Default.Extend;
    extend = flipped(extend);
    menus_->item("MnSienInp")->setChecked(extend != 0);
    setWidthOfForm(extend == 0 ? kNarrowWidth : kWideWidth);
    if (!core::WriteSetting(program_, "Default", "Extend")) core::ReportSettingsNotSaved(program_);
    centre();
    focusText();
}

void FrmMod::MnTitle_Click() {
    std::int16_t& title = program_.settings.Default.Title;
    title = flipped(title);
    menus_->item("MnTitle")->setChecked(title != 0);
    if (!core::WriteSetting(program_, "Default", "Title")) core::ReportSettingsNotSaved(program_);
    focusText();
}

void FrmMod::MnHelpItem_Click(int index) {
    if (!program_.services.help) return;
    if (index == 0)
        platform::ShowHelp(*program_.services.help, this, 1, core::kHelpContents);
    else
        platform::ShowHelp(*program_.services.help, this, 0, 0);
}

// ---- OK, Continue, Cancel ----

bool FrmMod::confirm() {
    const std::optional<std::string> bytes = storedText();
    if (!bytes) {
        // Every way into the box refuses what Shift-JIS cannot hold; should one slip through,
        // nothing is stored in a wrong form.
        static const std::string kText = sjis::lit("Shift-JIS で保存できない文字があるため、保存できません");
        program_.services.messages->show(core::ProgramTitle(), kText, core::MsgIcon::Exclamation, core::MsgButtons::Ok);
        focusText();
        return false;
    }
    EditedMemo memo;
    memo.fontSize = fontSize_;
    memo.bold = bold_;
    memo.italic = italic_;
    memo.backColor = backColor_;
    memo.foreColor = foreColor_;
    memo.text = *bytes;
    StoreEditedMemo(program_, memo, newMemoScreen_);
    accept();
    return true;
}

void FrmMod::CmdOK_Click() { confirm(); }

void FrmMod::CmdCnt_Click() {
    const core::EditorResult before = program_.shared.editorResult;
    program_.shared.editorResult = core::EditorResult::Continue;
    if (!confirm()) program_.shared.editorResult = before;  // nothing was stored
}

void FrmMod::CmdCan_Click() { reject(); }

// ---- The calendar ----

void FrmMod::drawMonth() {
    static const QString kEmpty = platform::toQt(sjis::lit("･"));
    month_ = DrawMonth(shown_, program_.services.clock->now());
    controls_.get<platform::AutoLabel>("LblHead", 0).setText(QString::number(shown_.month));
    controls_.get<platform::AutoLabel>("LblHead", 1).setText(platform::toQt(month_.yearHeading));
    for (int i = 0; i < kCalendarCells; ++i) {
        const DayCell& cell = month_.cells[static_cast<std::size_t>(i)];
        auto& label = controls_.get<platform::TextLabel>("LblDate", i);
        label.setText(cell.day == 0 ? kEmpty : QString::number(cell.day));
        setTextColour(label, cell.color);
        label.setToolTip(cell.holiday.empty() ? QString() : platform::toQt(cell.holiday));
    }
    setTextColour(controls_.get<QWidget>("LblYou", 0), kSundayColor);
    setTextColour(controls_.get<QWidget>("LblYou", kCalendarColumns - 1), kSaturdayColor);
}

void FrmMod::CmdMonth_Click(int index) {
    shown_ = StepMonth(shown_, index == 0 ? -1 : 1);
    drawMonth();
    focusText();
}

void FrmMod::LblDate_Click(int index) {
    if (auto text = DayClickText(program_, month_, index, insertion_)) insertText(*text);
    focusText();
}

void FrmMod::OptPlus_Click(int index) {
    insertion_ = static_cast<DateInsertion>(std::clamp(index, 0, 2));
    focusText();
}

// ---- Phrase lists ----

bool FrmMod::eventFilter(QObject* watched, QEvent* e) {
    // A list reached with the keyboard makes its first entry the current one as it takes the
    // focus; that is no choice of the user's and inserts nothing.
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
        for (int i = 0; i < kPhraseLists; ++i)
            if (watched == lstSien_[static_cast<std::size_t>(i)]) {
                listArriving_[static_cast<std::size_t>(i)] = true;
                QTimer::singleShot(0, this, [this, i] { listArriving_[static_cast<std::size_t>(i)] = false; });
            }
    return platform::DialogWindow::eventFilter(watched, e);
}

void FrmMod::LstSien_Click(int index) {
    if (index < 0 || index >= kPhraseLists || listArriving_[static_cast<std::size_t>(index)]) return;
    const int row = LstSien(index).currentRow();
    const auto& list = phrases_[static_cast<std::size_t>(index)];
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    const PhraseChoice choice = ChoosePhrase(list[static_cast<std::size_t>(row)]);
    focusText();
    if (choice.key != PhraseKey::None) {
        // The text box does its own backspace or delete, once this event is over.
        const int key = choice.key == PhraseKey::Backspace ? Qt::Key_Backspace : Qt::Key_Delete;
        QCoreApplication::postEvent(txt1_, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(txt1_, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        return;
    }
    insertText(choice.text);
    focusText();
}

void FrmMod::LstSien_DblClick(int index) { LstSien_Click(index); }

}  // namespace editor
