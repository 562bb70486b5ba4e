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
#include "core/colour_words.h"
#include "core/input_method.h"
#include "core/settings_file.h"
#include "core/settings_not_saved.h"
#include "core/title.h"
#include "editor/calendar_grid.h"
#include "editor/frm_mod_controls.h"
#include "editor/frm_mod_menus.h"
#include "forms/controls/control_accessibility.h"
#include "forms/controls/control_events.h"
#include "forms/controls/controls.h"
#include "forms/painting.h"
#include "forms/text/dialog_routines.h"
#include "forms/text/font_mapping.h"
#include "forms/text/sjis_guard.h"
#include "memowindow/window_ops.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"

namespace editor {
namespace {

void setTextColour(QWidget& w, std::uint32_t rgb) {
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, forms::toQColor(rgb));
    w.setPalette(p);
}

// On is written as -1, but any non-zero value counts as on: 1 becomes 0, and the next flip gives
// -1.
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
    // Runs while the owner is still being constructed, so it may only keep the reference and not
    // use the owner's members.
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
    : FrmMod(program, newMemoScreen, newMemoScreen) {}

FrmMod::FrmMod(core::Program& program, const core::TwipRect& newMemoScreen, const core::TwipRect& homeScreen)
    : forms::DialogWindow(program),
      program_(program),
      newMemoScreen_(newMemoScreen),
      client_(new Client(*this)),
      menus_(std::make_unique<forms::MenuSet>(FrmModMenus(), menuCommands(), this)),
      menuBar_(menus_->buildMenuBar(this)),
      controls_(*this, FrmModControls(*program.services.screen)),
      txt1_(&controls_.get<QPlainTextEdit>("Txt1")),
      cmbFontSize_(&controls_.get<QComboBox>("CmbFontSize")),
      cmdOK_(&controls_.get<QPushButton>("CmdOK")),
      cmdCnt_(&controls_.get<QPushButton>("CmdCnt")),
      cmdIme_(&controls_.get<QPushButton>("CmdIme")),
      calendarGrid_(&GatherCalendarGrid(controls_)),
      // Before the text-change handler is bound, so that the handler sees the text as stored.
      guard_(forms::SjisGuard::attach(txt1_, program, sjis::Reading::Memo)) {
    setObjectName("FrmMod");
    setHomeScreen(homeScreen);
    setHelpContext(kHelpContext);
    setDesignFont(kDesignFont, kDesignPoints);
    for (int i = 0; i < kPhraseLists; ++i)
        lstSien_[static_cast<std::size_t>(i)] = &controls_.get<QListWidget>("LstSien", i);
    // Each entry is one line of the one font: the lists need not measure every entry to lay
    // themselves out, which keeps a long phrase file from slowing the opening down.
    for (int i = 0; i < kPhraseLists; ++i) {
        QListWidget* list = lstSien_[static_cast<std::size_t>(i)];
        list->setUniformItemSizes(true);
        list->installEventFilter(this);
        // A click on an entry inserts it, also on the entry that is already the current one; the
        // second press of a double click adds nothing to the click before it.
        connect(list, &QListWidget::itemClicked, this, [this, i](QListWidgetItem*) { LstSien_Click(i); });
    }
    // What is typed into the font-size box is a size, not a new entry of its list.
    cmbFontSize_->setInsertPolicy(QComboBox::NoInsert);
    // Tab goes on to the next control, as in every text box of the program.
    txt1_->setTabChangesFocus(true);
    for (const auto& e : controls_.entries())
        if (e.name == "LblDate" || e.name == "LblYou") static_cast<QLabel*>(e.widget)->setAlignment(Qt::AlignCenter);
    // The days are one stop of the tab order, after the month buttons: Tab reaches the cell of
    // one day, the arrow keys move from day to day (placeDayFocus, moveDayFocus).
    for (int i = 0; i < kCalendarCells; ++i) controls_.get<QWidget>("LblDate", i).installEventFilter(this);
    connect(menus_->menu("MnEdit"), &QMenu::aboutToShow, this, [this] { MnEdit_Click(); });
    connect(menus_->menu("MnOpt"), &QMenu::aboutToShow, this, [this] { MnOpt_Click(); });
    bindHandlers();
    // The user switches the input method with its own keys (Ctrl+Space, 半角/全角), which the
    // input method takes before the text box sees them and tells no one but its panel: the button
    // looks again now and then while the editor is on screen.
    imeWatch_ = new QTimer(this);
    imeWatch_->setInterval(kImeWatchMs);
    connect(imeWatch_, &QTimer::timeout, this, [this] {
        if (isVisible()) showImeState();
    });
    imeWatch_->start();
    Form_Load();
}

FrmMod::~FrmMod() = default;

QWidget& FrmMod::surface() { return *client_; }

std::vector<forms::MenuCommand> FrmMod::menuCommands() {
    return {
        {"MnEditItem", [this](int i) { MnEditItem_Click(i); }}, {"MnFontSbt", [this](int i) { MnFontSbt_Click(i); }},
        {"MnSienInp", [this](int) { MnSienInp_Click(); }},      {"MnTitle", [this](int) { MnTitle_Click(); }},
        {"MnHelpItem", [this](int i) { MnHelpItem_Click(i); }},
    };
}

void FrmMod::bindHandlers() {
    using forms::Event;
    const forms::Binding handlers[] = {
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
    forms::FillFontSizes(cmbFontSize_);
    phrases_ = LoadPhraseLists(program_);
    // A row shows the start of its entry, some 30 full-width characters, and what is chosen is the
    // whole entry, from phrases_: a file of ten thousand long lines would otherwise cost the
    // conversion and the shaping of every byte at each opening.
    constexpr std::size_t kShownEntryBytes = 64;
    static const std::string more = sjis::lit("…");
    for (int i = 0; i < kPhraseLists; ++i) {
        const auto& entries = phrases_[static_cast<std::size_t>(i)];
        QStringList rows;
        rows.reserve(static_cast<qsizetype>(entries.size()));
        for (const std::string& entry : entries)
            rows.append(
                boxForm(entry.size() > kShownEntryBytes ? sjis::cutBytes(entry, kShownEntryBytes) + more : entry));
        // One insertion of every row: the list takes them in at once, not once per entry.
        LstSien(i).addItems(rows);
    }
    const core::DateTime now = program_.services.clock->now();
    shown_ = {now.year, now.month};
    focusDay_ = now.day;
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
    // Keeps the memo's bytes together with the text shown for them; storedText() later asks this
    // object for the bytes of whatever the box then holds.
    stored_ = platform::StoredText(p.text, sjis::Reading::Memo);
    guard_->load(stored_.shown());
    // Set after the text is loaded, so that the caller's choice prevails over a state Txt1_Change
    // may have set meanwhile.
    cmdOK_->setEnabled(p.okEnabled);
    cmdCnt_->setVisible(p.continueVisible);
    // "Continue" starts disabled even for a filled memo; the next change that leaves a valid text
    // enables it.
    if (p.continueVisible) cmdCnt_->setEnabled(false);
}

bool FrmMod::event(QEvent* e) {
    const bool handled = forms::DialogWindow::event(e);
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
        auto& swatch = controls_.get<forms::TextLabel>("LblBCol", i);
        const auto k = static_cast<std::size_t>(i);
        swatchBack_[k] = core::TextToColor(palette.Back[k]);
        swatchFore_[k] = core::TextToColor(palette.Fore[k]);
        QPalette pal = swatch.palette();
        pal.setColor(QPalette::Window, forms::toQColor(swatchBack_[k]));
        pal.setColor(QPalette::WindowText, forms::toQColor(swatchFore_[k]));
        swatch.setPalette(pal);
        swatch.setAutoFillBackground(true);
        swatch.setText(platform::toQt(palette.Name[k]));
        swatch.setAccessibleName(
            platform::toQt(core::SchemeSpokenName(i, palette.Name[k], swatchBack_[k], swatchFore_[k])));
    }
    showChosenSwatch();
    showImeState();
    applyTextFont();
    menus_->item("MnFontSbt", 0)->setChecked(bold_);
    menus_->item("MnFontSbt", 1)->setChecked(italic_);
    cmbFontSize_->setEditText(QString::number(fontSize_));
    drawMonth();
    txt1_->moveCursor(QTextCursor::End);
    focusText();
}

void FrmMod::Form_Paint(QPainter& painter) { forms::DrawBevel(painter, *client_, 1, 1); }

void FrmMod::placeMenuBar() {
    const int barHeight = menuBar_->sizeHint().height();
    const int width = forms::twipsToPixelSize(widthTwips(), twipsPerPixelX());
    menuBar_->setGeometry(0, 0, width, barHeight);
    client_->setGeometry(0, barHeight, width, forms::twipsToPixelSize(kDesignHeight, twipsPerPixelY()));
}

void FrmMod::setWidthOfForm(int widthTwips) {
    // The bar's height is added to the window, otherwise it would cut off the lowest controls.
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
    txt1_->setFont(forms::memoFont(program_.settings.Default.Font, RoundHalfEven(fontSize_), bold_, italic_));
}

void FrmMod::applyTextColours() {
    QPalette p = txt1_->palette();
    p.setColor(QPalette::Base, forms::toQColor(backColor_));
    p.setColor(QPalette::Text, forms::toQColor(foreColor_));
    txt1_->setPalette(p);
}

// Empty when the box holds text without a Shift-JIS form; confirm() then refuses to store.
std::optional<std::string> FrmMod::storedText() const { return stored_.bytesFor(txt1_->toPlainText()); }

QString FrmMod::boxForm(std::string_view sjisText) {
    QString t = platform::memoToQt(sjisText);
    // The pair has to go before the single CR: the other way round, each CR LF would become two
    // line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(u'\r'), QChar(u'\n'));
    return t;
}

void FrmMod::Txt1_Change() {
    const int n = forms::SjisLength(txt1_->toPlainText());
    switch (TextChangeRule(n)) {
        case TextState::TooLong:
            forms::ReportTooLong(txt1_, kMemoTextLimit, program_);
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
    // Groups the removal and the insertion, so that one undo takes back both.
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(boxForm(sjisText));
    c.endEditBlock();
    // textCursor() returned a copy, so the box's own cursor has to be set to the new position.
    txt1_->setTextCursor(c);
}

void FrmMod::focusText() { txt1_->setFocus(Qt::OtherFocusReason); }

// ---- Font size, swatches, time stamp, input method ----

void FrmMod::CmbFontSize_Click() {
    // Text that cannot be converted becomes an empty string, for which the rule gives the default
    // size, just as it does for "200".
    const std::string text = platform::fromQt(cmbFontSize_->currentText()).value_or(std::string());
    const FontSizeEntry e = FontSizeRule(text, program_.settings.Default.FontSize);
    if (e.replaced) cmbFontSize_->setEditText(QString::number(e.size));
    fontSize_ = e.size;
    applyTextFont();
}

// Takes over a size that was typed and not chosen from the list.
void FrmMod::CmbFontSize_LostFocus() { CmbFontSize_Click(); }

void FrmMod::LblBCol_Click(int index) {
    if (index < 1 || index > kSwatches) return;
    const auto k = static_cast<std::size_t>(index);
    backColor_ = swatchBack_[k];
    foreColor_ = swatchFore_[k];
    applyTextColours();
    showChosenSwatch();
    const std::string name = program_.settings.DefColor.Name[k];
    if (auto title = SwatchTitle(program_.settings.Default.Title, txt1_->document()->isEmpty(), name)) {
        txt1_->setPlainText(boxForm(*title));
        txt1_->moveCursor(QTextCursor::End);
    }
    focusText();
}

// The chosen swatch is the one whose colours the memo has: the first of equal ones, none when the
// memo has colours of its own.
void FrmMod::showChosenSwatch() {
    int chosen = 0;
    for (int i = 1; i <= kSwatches && chosen == 0; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (swatchBack_[k] == backColor_ && swatchFore_[k] == foreColor_) chosen = i;
    }
    for (int i = 1; i <= kSwatches; ++i) forms::SetChosenForReaders(controls_.get<QWidget>("LblBCol", i), i == chosen);
}

void FrmMod::CmdDate_Click() {
    // Emptiness is asked before anything is inserted, since it decides whether the stamp needs a
    // line break in front.
    insertText(TimeStampInsertion(program_, txt1_->document()->isEmpty()));
    focusText();
}

void FrmMod::showImeState() {
    core::InputMethod* ime = program_.services.inputMethod;
    const bool open = ime && ime->isOpen();
    const QString caption = open ? QString::fromUtf8("あ") : QStringLiteral("A");
    if (cmdIme_->text() != caption) cmdIme_->setText(caption);
    // The letter is the state; a reader hears it in words beside the button's name.
    cmdIme_->setAccessibleDescription(open ? QString::fromUtf8("日本語入力 オン")
                                           : QString::fromUtf8("日本語入力 オフ"));
}

void FrmMod::CmdIme_Click() {
    // The input method belongs to the text box: it has the focus while the state is asked and set.
    focusText();
    if (core::InputMethod* ime = program_.services.inputMethod) ime->setOpen(!ime->isOpen());
    // Asks for the state again, so the button shows what the input method reports and not what was
    // requested.
    showImeState();
    focusText();
}

// ---- Menus ----

void FrmMod::MnEdit_Click() {
    const bool selected = txt1_->textCursor().hasSelection();
    menus_->item("MnEditItem", 0)->setEnabled(selected);
    menus_->item("MnEditItem", 1)->setEnabled(selected);
    // Paste is offered only when the clipboard has text; other contents do not count.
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
            // Cut is a copy that then removes the selection, so the text is on the clipboard
            // before it leaves the box.
            if (index == 0) {
                c.removeSelectedText();
                txt1_->setTextCursor(c);
            }
            break;
        case 2: {  // paste
            QString t = clipboard->text();
            if (t.isEmpty()) break;
            // The clipboard text is already Unicode, so only its line ends are converted;
            // boxForm() expects Shift-JIS.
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
    // A reference to the member itself, so one toggle serves both styles: index 0 is bold, any
    // other italic.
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
    if (!core::WriteSetting(program_, core::keys::Default::Extend)) core::ReportSettingsNotSaved(program_);
    centre();
    focusText();
}

void FrmMod::MnTitle_Click() {
    std::int16_t& title = program_.settings.Default.Title;
    title = flipped(title);
    menus_->item("MnTitle")->setChecked(title != 0);
    if (!core::WriteSetting(program_, core::keys::Default::Title)) core::ReportSettingsNotSaved(program_);
    focusText();
}

void FrmMod::MnHelpItem_Click(int index) {
    if (!program_.services.help) return;
    if (index == 0)
        forms::ShowHelp(*program_.services.help, this, 1, core::kHelpContents);
    else
        forms::ShowHelp(*program_.services.help, this, 0, 0);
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
    // The look comes from the members, which the handlers keep current, so no widget but the text
    // box is read.
    EditedMemo memo;
    memo.fontSize = fontSize_;
    memo.bold = bold_;
    memo.italic = italic_;
    memo.backColor = backColor_;
    memo.foreColor = foreColor_;
    memo.text = *bytes;
    StoreEditedMemo(program_, memo, newMemoScreen_);
    // Ends the dialog only after the memo is stored; the refusal above returns earlier and leaves
    // the window open with its text.
    accept();
    return true;
}

void FrmMod::CmdOK_Click() { confirm(); }

void FrmMod::CmdCnt_Click() {
    // The result is set before confirm(), because that call already stores the memo and ends the
    // dialog. When it refuses, the earlier value comes back, so a later OK is not taken for
    // "Continue".
    const core::EditorResult before = program_.shared.editorResult;
    program_.shared.editorResult = core::EditorResult::Continue;
    if (!confirm()) program_.shared.editorResult = before;  // nothing was stored
}

// Nothing reaches StoreEditedMemo, so changes to look and text are dropped. Options switched in
// the menu were applied at the time and stay.
void FrmMod::CmdCan_Click() { reject(); }

// ---- The calendar ----

void FrmMod::drawMonth() {
    static const QString kEmpty = platform::toQt(sjis::lit("･"));
    month_ = DrawMonth(shown_, program_.services.clock->now());
    const QString spokenMonth = platform::toQt(month_.spokenMonth);
    auto& monthHeading = controls_.get<forms::AutoLabel>("LblHead", 0);
    monthHeading.setText(QString::number(shown_.month));
    // The heading shows the month alone; a reader hears the year with it, and hears it change.
    monthHeading.setAccessibleName(spokenMonth);
    calendarGrid_->setAccessibleName(spokenMonth);
    controls_.get<forms::AutoLabel>("LblHead", 1).setText(platform::toQt(month_.yearHeading));
    for (int i = 0; i < kCalendarCells; ++i) {
        const DayCell& cell = month_.cells[static_cast<std::size_t>(i)];
        auto& label = controls_.get<forms::TextLabel>("LblDate", i);
        label.setText(cell.day == 0 ? kEmpty : QString::number(cell.day));
        setTextColour(label, cell.color);
        label.setToolTip(cell.holiday.empty() ? QString() : platform::toQt(cell.holiday));
        // The name holds the holiday already; the description tells the month and year of the day.
        label.setAccessibleName(platform::toQt(cell.spoken));
        label.setAccessibleDescription(cell.day == 0 ? QString() : spokenMonth);
        forms::SetSilentForReaders(label, cell.day == 0);
    }
    setTextColour(controls_.get<QWidget>("LblYou", 0), kSundayColor);
    setTextColour(controls_.get<QWidget>("LblYou", kCalendarColumns - 1), kSaturdayColor);
    placeDayFocus(focusDay_);
}

void FrmMod::placeDayFocus(int day) {
    int last = 0, target = -1;
    for (int i = 0; i < kCalendarCells; ++i) {
        const int d = month_.cells[static_cast<std::size_t>(i)].day;
        if (d == 0) continue;
        last = i;
        if (d == day) target = i;
    }
    if (target < 0) target = last;
    focusDay_ = month_.cells[static_cast<std::size_t>(target)].day;
    QWidget* focused = QApplication::focusWidget();
    bool hadFocus = false;
    for (int i = 0; i < kCalendarCells; ++i) {
        auto& cell = controls_.get<QWidget>("LblDate", i);
        if (i == target) continue;
        hadFocus = hadFocus || &cell == focused;
        cell.setFocusPolicy(Qt::NoFocus);
    }
    auto& cell = controls_.get<QWidget>("LblDate", target);
    cell.setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(&controls_.get<QWidget>("CmdMonth", 1), &cell);
    if (hadFocus) cell.setFocus(Qt::TabFocusReason);
}

bool FrmMod::moveDayFocus(int index, int key) {
    int step = 0;
    switch (key) {
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
            step = -kCalendarColumns;
            break;
        case Qt::Key_Down:
            step = kCalendarColumns;
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            shown_ = StepMonth(shown_, key == Qt::Key_PageUp ? -1 : 1);
            drawMonth();
            return true;
        default:
            return false;
    }
    const int day = month_.cells[static_cast<std::size_t>(index)].day;
    if (day == 0) return true;
    int lastDay = 0;
    for (const DayCell& c : month_.cells) lastDay = std::max(lastDay, c.day);
    int target = day + step;
    // Past the first or last day the calendar turns to the month before or after.
    if (target < 1) {
        shown_ = StepMonth(shown_, -1);
        month_ = DrawMonth(shown_, program_.services.clock->now());
        int days = 0;
        for (const DayCell& c : month_.cells) days = std::max(days, c.day);
        target += days;
    } else if (target > lastDay) {
        shown_ = StepMonth(shown_, 1);
        target -= lastDay;
    } else {
        placeDayFocus(target);
        return true;
    }
    focusDay_ = target;
    drawMonth();
    return true;
}

void FrmMod::CmdMonth_Click(int index) {
    // Index 0 goes back and any other forward. From January 2026, back gives 2026 * 12 + 0 - 1 =
    // 24311, which is year 2025, month 12.
    shown_ = StepMonth(shown_, index == 0 ? -1 : 1);
    drawMonth();
    focusText();
}

void FrmMod::LblDate_Click(int index) {
    // A cell without a day gives no text, and the click then only returns the focus.
    if (auto text = DayClickText(program_, month_, index, insertion_)) insertText(*text);
    focusText();
}

void FrmMod::OptPlus_Click(int index) {
    // The clamp keeps the cast within the three modes of the enumeration.
    insertion_ = static_cast<DateInsertion>(std::clamp(index, 0, 2));
    focusText();
}

// ---- Phrase lists ----

bool FrmMod::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            for (int i = 0; i < kCalendarCells; ++i)
                if (watched == controls_.find("LblDate", i)) return moveDayFocus(i, key->key());
    }
    // The arrow keys only move through a list, so that it can be read; Enter and Space insert
    // the current entry, as a click on it does.
    if (e->type() == QEvent::KeyPress)
        for (int i = 0; i < kPhraseLists; ++i)
            if (watched == lstSien_[static_cast<std::size_t>(i)]) {
                auto* key = static_cast<QKeyEvent*>(e);
                const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
                if (plain &&
                    (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
                    LstSien_Click(i);
                    return true;
                }
            }
    return forms::DialogWindow::eventFilter(watched, e);
}

void FrmMod::LstSien_Click(int index) {
    if (index < 0 || index >= kPhraseLists) return;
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

}  // namespace editor
