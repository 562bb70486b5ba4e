#include "controlbar/frm_start.h"
#include "core/paths.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

#include "core/clock_format.h"
#include "core/colour_text.h"
#include "core/data_file.h"
#include "core/recovery.h"
#include "core/synced_folder.h"
#include "core/settings_file.h"
#include "core/starter_palette.h"
#include "core/title.h"
#include "forms/access_key_menu.h"
#include "forms/help_key.h"
#include "forms/painting.h"
#include "forms/text/font_mapping.h"
#include "platform/qt/program_icon.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/wall_clock_alarm.h"
#include "platform/qt/window_state.h"
#include "sjis/sjis.h"

namespace controlbar {

namespace {

// The controls of the bar. Their places depend on the label's font and the screen's pixels, so
// the start-up sequence and SetBarLook place them; the table only creates them.
constexpr forms::ControlSpec kControls[] = {
    {.name = "CmdNew", .kind = forms::ControlKind::Button, .description = "新規メモ"},
    {"LblDateTime", forms::ControlKind::AutoLabel, 0, 0, 0, 0},
};

void twoDigits(char* out, int v) {
    out[0] = static_cast<char>('0' + (v / 10) % 10);
    out[1] = static_cast<char>('0' + v % 10);
}

const std::string& noClock() {
    static const std::string text = sjis::lit("(なし)");
    return text;
}

}  // namespace

std::string DateKey(const core::DateTime& t) {
    char s[10];
    twoDigits(s, t.year / 100);
    twoDigits(s + 2, t.year % 100);
    s[4] = '/';
    twoDigits(s + 5, t.month);
    s[7] = '/';
    twoDigits(s + 8, t.day);
    return std::string(s, sizeof s);
}

std::string TimeKey(const core::DateTime& t) {
    char s[8];
    twoDigits(s, t.hour);
    s[2] = ':';
    twoDigits(s + 3, t.minute);
    s[5] = ':';
    twoDigits(s + 6, t.second);
    return std::string(s, sizeof s);
}

StartPaths StartPaths::ofThisProgram() { return StartPaths{platform::instanceLockPath(), core::ExecutableDirectory()}; }

std::string BarLabelText(core::Program& program, const std::string& clockTemplate) {
    core::ClockUnit finest;
    return BarLabelText(program, clockTemplate, finest);
}

std::string BarLabelText(core::Program& program, const std::string& clockTemplate, core::ClockUnit& finest) {
    finest = core::ClockUnit::Never;
    if (clockTemplate == noClock()) return " ";
    return core::FormatClock(program, clockTemplate, finest);
}

FrmStart::FrmStart(core::Program& program, memowindow::MemoWindows& memos, memowindow::DragState& drag,
                   StartPaths paths)
    : HostWindow(*program.services.screen, forms::WindowRole::Main),
      program_(program),
      memos_(memos),
      drag_(drag),
      paths_(std::move(paths)),
      controls_(*this, kControls),
      cmdNew_(&controls_.get<QPushButton>("CmdNew")),
      lblDateTime_(&controls_.get<forms::AutoLabel>("LblDateTime")),
      timer1_(*program.services.clock, *program.services.alarm,
              {[this](BarTimer::Wake why) { timerRang(why); }, [this] { return TickWanted(); },
               [this] { return labelUnit_; }}) {
    setCaption(core::ProgramTitle());
    setAccessibleName(QString::fromUtf8("ﾌｾﾝﾊﾞﾝ コントロール画面"));
    setHelpContext(kHelpContext);
    forms::OpenHelpOnF1(*this, program.services.help);
    setWindowIcon(platform::ProgramIcon());
    // The label's mouse reaches the bar's handlers, so the whole bar but the button reacts alike.
    routeMouseOf(lblDateTime_);
    QObject::connect(cmdNew_, &QPushButton::clicked, this, [this] { CmdNew_Click(); });
    cmdNew_->setEnabled(false);  // until the new-memo command is linked (LinkWindows)
    memos_.setBarHook([this] { takeKeyboardFocus(); });
    static const QString newMemo = QString::fromUtf8("新規メモ");
    cmdNew_->setToolTip(newMemo);
    cmdNew_->setAccessibleName(newMemo);
    cmdNew_->setIcon(platform::NewMemoIcon());
    // A square this small leaves the style's own focus frame no room: the mark is the border.
    cmdNew_->setStyleSheet(QStringLiteral("QPushButton:focus { border: 2px solid palette(highlight); }"));
}

FrmStart::~FrmStart() { memos_.setBarHook({}); }

void FrmStart::takeKeyboardFocus() {
    raise();
    activateWindow();
    if (cmdNew_->isEnabled()) cmdNew_->setFocus(Qt::TabFocusReason);
}

bool FrmStart::focusNextPrevChild(bool next) {
    // The memos are windows of their own, outside the window list: Tab from the bar walks them.
    if (memos_.focusNextMemo(-1, next)) return true;
    return HostWindow::focusNextPrevChild(next);
}

void FrmStart::Form_Load() {
    core::Program& p = program_;

    // 1. One instance per user and display; a second one ends before it touches any file.
    lock_ = std::make_unique<platform::InstanceLock>(paths_.lockFile);
    if (!lock_->mayRun()) p.services.exit->endNow(0);
    // The memos belong to a folder, not to a display: a program of another session on the same
    // folder would overwrite this one's saves and take its save in progress for a broken one.
    folderLock_ = std::make_unique<platform::InstanceLock>(p.dataDir / core::kFolderLockName);
    if (!folderLock_->mayRun()) p.services.exit->endNow(0);

    // Creating the bar brings its font list control, which loads the FONT library. Without the
    // library the lists stay empty; the bar works all the same.
    fntCtl_.loadFor(paths_.programDir, *p.services.messages);
    // The program may have been told to end while a message box of the start-up was open.
    if (unloaded_) return;

    // 2. Shared values.
    p.shared.dataChanged = 0;
    p.shared.dialogOpen = 0;
    dayChanged_ = 0;
    p.shared.lineBreak = "\r\n";
    p.shared.highestIndex = core::kMemoSlots - 1;

    // 3. An unfinished save is offered for recovery; No ends the program there.
    core::RecoveryCheck(p);
    if (unloaded_) return;

    // 4, 5. Settings, and the bar where it was left.
    core::SetIniPath(p, "FUSENBAN.INI", paths_.programDir);
    core::LoadSettings(p);
    core::PlantStarterPalette(p);
    moveTwips(p.settings.Start.Left, p.settings.Start.Top);

    // 6. What the timer compares against.
    const core::DateTime now = p.services.clock->now();
    lastDateText_ = DateKey(now);
    lastTimeText_ = TimeKey(now);

    // 7, 8. Layout, then the full restyle sizes the bar.
    placeControls();
    setWidthTwips(1);
    SetBarLook(BarLook::Full);

    // 9-11. The memos.
    core::ClearRecords(p.memos, 0, core::kMemoSlots - 1);
    core::DataFile(p, core::DataFileMode::Get);
    memos_.RefreshMemos(0, p.shared.highestIndex);
    memos_.Restack();

    // 12. On top or not; this shows the bar.
    ApplyTopMost(p.settings.Start.TopMost);

    // 13, 14. The popup menus.
    emit startUpEnded();

    // Conflict copies a synchronising program made while the program was not running, named
    // once the windows are up.
    core::FollowDataFolder(p);
    if (unloaded_) return;

    // The clock runs from here on. (Started earlier, it would tick inside the message boxes of
    // the start-up, against settings and memos not yet read.)
    timer1_.start();
}

void FrmStart::placeControls() {
    const int px = twipsPerPixelX(), py = twipsPerPixelY();
    moveChildTwips(*lblDateTime_, childRectTwips(*lblDateTime_).left, 3 * py);
    moveChildTwips(*cmdNew_, 2 * px, 2 * py);
}

void FrmStart::SetBarLook(BarLook mode) {
    const core::StartSettings& s = program_.settings.Start;
    const int px = twipsPerPixelX(), py = twipsPerPixelY();

    if (mode == BarLook::Full) lblDateTime_->setFont(forms::memoFont(s.Font, s.FontSize, s.FontBold, s.FontItalic));
    const QString text = platform::toQt(BarLabelText(program_, s.Control, labelUnit_));
    if (text != lblDateTime_->text()) {
        lblDateTime_->setText(text);
        // The bar is told by what it is; what it shows is read with it.
        setAccessibleDescription(text);
    }
    const core::TwipRect label = childRectTwips(*lblDateTime_);

    if (mode == BarLook::Full) {
        const core::PaletteSettings& c = program_.settings.DefColor;
        setBackColor(core::TextToColor(c.Back[0]));
        lblDateTime_->setTextColor(forms::toQColor(core::TextToColor(c.Fore[0])));
        moveChildTwips(*lblDateTime_, label.height + 7 * px, label.top);
        const int height = label.height + 6 * py;
        const int width = height + label.width + 6 * px;
        resizeTwips(width, height);
        buttonHeight_ = height - 4 * py;
        buttonWidth_ = buttonHeight_;
        const core::TwipRect button = childRectTwips(*cmdNew_);
        setChildRectTwips(*cmdNew_, {button.left, button.top, buttonWidth_, buttonHeight_});
        // The picture fills the button but for its frame.
        const int side = std::max(1, std::min(cmdNew_->width(), cmdNew_->height()) - 6);
        cmdNew_->setIconSize({side, side});
        update();
    } else {
        const int width = heightTwips() + label.width + 6 * px;
        if (width > widthTwips()) {
            setWidthTwips(width);
            update();
        }
    }

    // A drag in progress ends with its own pull onto the screen; pulling the bar away under the
    // pointer in the middle of it would only make it jump.
    if (drag_.dragging != -1) memowindow::KeepOnScreen(*this);
}

void FrmStart::paintWindow(QPainter& painter) {
    if (program_.settings.Start.Waku == 2) {
        forms::DrawBorder(painter, *this, forms::ShadeColor(*this, 1), forms::ShadeColor(*this, 2));
        return;
    }
    forms::DrawBevel(painter, *this, 1, 1);
    // Three grooves right of the button, in pixels of the window.
    const int x = forms::twipsToPixels(buttonWidth_, twipsPerPixelX());
    const int top = 2;
    const int length = forms::twipsToPixels(buttonHeight_, twipsPerPixelY()) - 1;
    if (length <= 0) return;
    static const std::array<QColor, 3> colours = {QColor(255, 255, 255), QColor(192, 192, 192), QColor(128, 128, 128)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 3; ++i) painter.fillRect(x + 1 + i, top, 1, length, colours[static_cast<std::size_t>(i)]);
    painter.restore();
}

void FrmStart::Timer1_Timer() {
    // A message box of this tick (a failing save) runs a nested loop in which the timer goes on;
    // a second save on top of the broken one could overwrite the data it left behind.
    if (inTick_) return;
    inTick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inTick_};

    core::Program& p = program_;
    // A save that fails keeps the flag, so the next tick tries again; the user hears of it once.
    if (p.settings.Default.Save == -1 && p.shared.dataChanged == 1) {
        if (core::DataFile(p, core::DataFileMode::Put)) p.shared.dataChanged = 0;
    }

    const core::DateTime now = p.services.clock->now();
    const std::string date = DateKey(now);
    if (date != lastDateText_) dayChanged_ = 1;
    if (dayChanged_ == 1 && p.shared.dialogOpen == 0) {
        memos_.RefreshMemos(0, p.shared.highestIndex);
        lastDateText_ = date;
        dayChanged_ = 0;
    }

    if (p.shared.BarRestyle == 1) {
        SetBarLook(BarLook::Full);
        p.shared.BarRestyle = 0;
    }
    // An editor open on a memo keeps its slot; the table is replaced only when none is open.
    if (folderChanged_ && p.shared.dialogOpen == 0) {
        folderChanged_ = false;
        core::FollowDataFolder(p);
    }
    if (p.shared.MemoRedraw == 1) {
        memos_.RefreshMemos(0, p.shared.highestIndex);
        p.shared.MemoRedraw = 0;
    }

    const std::string time = TimeKey(now);
    if (time != lastTimeText_) {
        SetBarLook(BarLook::Text);
        lastTimeText_ = time;
    }
}

bool FrmStart::TickWanted() const {
    const core::SharedValues& v = program_.shared;
    return (program_.settings.Default.Save == -1 && v.dataChanged == 1) || (dayChanged_ == 1 && v.dialogOpen == 0) ||
           v.BarRestyle == 1 || v.MemoRedraw == 1 || (folderChanged_ && v.dialogOpen == 0);
}

void FrmStart::DataFolderChanged() { folderChanged_ = true; }

void FrmStart::timerRang(BarTimer::Wake why) {
    // The tick renders the label when the time of day differs from the last rendering's. Woken
    // for the label, or after a change of the clock, it must render even when the time reads the
    // same: the default clock wakes at 00:00:00 every night, and a user may set only the date.
    if (why != BarTimer::Wake::Request) lastTimeText_.clear();
    Timer1_Timer();
}

void FrmStart::CmdNew_Click() { emit newMemoRequested(); }

void FrmStart::LblDateTime_MouseDown(const forms::MouseArgs& m) {
    if (m.button == forms::kLeftButton) {
        // A bar that a window manager maximised anyway takes its own size again.
        if (platform::RestoreNormalState(*this)) SetBarLook(BarLook::Full);
        memos_.ShowMemos(memowindow::ShowMode::Show);
        raise();
        activateWindow();
        if (program_.settings.Start.Fix != -1)
            memowindow::DragWindow(program_, drag_, *this, memowindow::DragPhase::Press, m.x, m.y);
        return;
    }
    emit barMenuRequested(QCursor::pos());
}

void FrmStart::LblDateTime_MouseMove(const forms::MouseArgs& m) {
    memowindow::DragWindow(program_, drag_, *this, memowindow::DragPhase::Move, m.x, m.y);
}

void FrmStart::LblDateTime_MouseUp(const forms::MouseArgs& m) {
    memowindow::DragWindow(program_, drag_, *this, memowindow::DragPhase::Release, m.x, m.y);
    if (program_.shared.dataChanged == 1) {
        program_.settings.Start.Top = topTwips();
        program_.settings.Start.Left = leftTwips();
        core::WriteSetting(program_, core::keys::Start::Top);
        core::WriteSetting(program_, core::keys::Start::Left);
    }
}

void FrmStart::keyPressEvent(QKeyEvent* event) {
    if (forms::IsPopupMenuKey(*event)) {
        // From the keyboard the menu opens at the bar's top left corner.
        emit barMenuRequested(mapToGlobal(QPoint(0, 0)));
        return;
    }
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Up:
                memos_.focusNextMemo(-1, event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
                return;
            default:
                break;
        }
    }
    HostWindow::keyPressEvent(event);
}

void FrmStart::ApplyTopMost(std::int16_t topMost) {
    platform::SetKeptAbove(*this, topMost != 0);
    show();
}

void FrmStart::Form_QueryUnload() {
    if (unloaded_) return;
    unloaded_ = true;
    timer1_.stop();
    if (program_.shared.dataChanged == 1) core::SaveDataFileBeforeExit(program_);
}

void FrmStart::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
    // The memo windows go with the program, without handlers of their own.
    QCoreApplication::quit();
}

void FrmStart::CloseAndEnd() {
    close();
    // A bar that was never shown gets no close event; the data must be saved all the same.
    Form_QueryUnload();
    QCoreApplication::quit();
}

void FrmStart::SaveAtDisplayLoss() {
    if (unloaded_) return;
    unloaded_ = true;
    // With no display left the question cannot be asked: the failure goes to the error output.
    if (program_.shared.dataChanged == 1) core::SaveDataFileBeforeExit(program_);
}

void FrmStart::SaveForSession() {
    if (unloaded_ || program_.shared.dataChanged != 1) return;
    if (core::DataFile(program_, core::DataFileMode::Put)) program_.shared.dataChanged = 0;
}

}  // namespace controlbar
