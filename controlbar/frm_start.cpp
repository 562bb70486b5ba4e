#include "controlbar/frm_start.h"
#include "core/paths.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <ctime>
#include <vector>

#include "core/clock_format.h"
#include "core/colour_text.h"
#include "core/data_file.h"
#include "core/recovery.h"
#include "core/settings_file.h"
#include "core/title.h"
#include "platform/access_key_menu.h"
#include "platform/font_mapping.h"
#include "platform/help_key.h"
#include "platform/program_icon.h"
#include "platform/qt_text.h"
#include "platform/wall_clock_alarm.h"
#include "platform/window_state.h"
#include "sjis/sjis.h"

namespace controlbar {

namespace {

// The controls of the bar. Their places depend on the label's font and the screen's pixels, so
// the start-up sequence and SetBarLook place them; the table only creates them.
constexpr platform::ControlSpec kControls[] = {
    {.name = "CmdNew", .kind = platform::ControlKind::Button, .description = "新規メモ"},
    {"LblDateTime", platform::ControlKind::AutoLabel, 0, 0, 0, 0},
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
    : HostWindow(*program.services.screen, platform::WindowRole::Main),
      program_(program),
      memos_(memos),
      drag_(drag),
      paths_(std::move(paths)),
      controls_(*this, kControls),
      cmdNew_(&controls_.get<QPushButton>("CmdNew")),
      lblDateTime_(&controls_.get<platform::AutoLabel>("LblDateTime")),
      timer1_(*program.services.clock, *program.services.alarm,
              {[this](BarTimer::Wake why) { timerRang(why); }, [this] { return TickWanted(); },
               [this] { return labelUnit_; }, [this] { return lblDateTime_->handedOverUntil(); }}) {
    setCaption(core::ProgramTitle());
    setAccessibleName(QString::fromUtf8("ﾌｾﾝﾊﾞﾝ コントロール画面"));
    setHelpContext(kHelpContext);
    platform::OpenHelpOnF1(*this, program.services.help);
    setWindowIcon(platform::ProgramIcon());
    // The label's mouse reaches the bar's handlers, so the whole bar but the button reacts alike.
    routeMouseOf(lblDateTime_);
    QObject::connect(cmdNew_, &QPushButton::clicked, this, [this] { CmdNew_Click(); });
    QObject::connect(lblDateTime_, &platform::AutoLabel::handOverEnded, this, [this] { timer1_.reschedule(); });
    cmdNew_->setEnabled(false);  // until the editor supplies the new-memo command
}

FrmStart::~FrmStart() = default;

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

    // 12. On top or not; this shows the bar.
    ApplyTopMost(p.settings.Start.TopMost);

    // 13, 14. The popup menus.
    if (prepareMenusHook_) prepareMenusHook_();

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

    if (mode == BarLook::Full) lblDateTime_->setFont(platform::memoFont(s.Font, s.FontSize, s.FontBold, s.FontItalic));
    const QString text = platform::toQt(BarLabelText(program_, s.Control, labelUnit_));
    if (text != lblDateTime_->text()) {
        lblDateTime_->setText(text);
        // The bar is told by what it is; what it shows is read with it.
        setAccessibleDescription(text);
    }
    const core::TwipRect label = childRectTwips(*lblDateTime_);

    if (mode == BarLook::Full) {
        lblDateTime_->dropPrepared();  // made over the window as it looked
        const core::PaletteSettings& c = program_.settings.DefColor;
        setBackColor(core::TextToColor(c.Back[0]));
        lblDateTime_->setTextColor(platform::toQColor(core::TextToColor(c.Fore[0])));
        moveChildTwips(*lblDateTime_, label.height + 7 * px, label.top);
        const int height = label.height + 6 * py;
        const int width = height + label.width + 6 * px;
        resizeTwips(width, height);
        buttonHeight_ = height - 4 * py;
        buttonWidth_ = buttonHeight_;
        const core::TwipRect button = childRectTwips(*cmdNew_);
        setChildRectTwips(*cmdNew_, {button.left, button.top, buttonWidth_, buttonHeight_});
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
        memowindow::DrawBorder(painter, *this, memowindow::ShadeColor(*this, 1), memowindow::ShadeColor(*this, 2));
        return;
    }
    memowindow::DrawBevel(painter, *this, 1, 1);
    // Three grooves right of the button, in pixels of the window.
    const int x = platform::twipsToPixels(buttonWidth_, twipsPerPixelX());
    const int top = 2;
    const int length = platform::twipsToPixels(buttonHeight_, twipsPerPixelY()) - 1;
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
    if (p.settings.Default.Save == -1 && p.shared.dataChanged == 1) {
        core::DataFile(p, core::DataFileMode::Put);
        p.shared.dataChanged = 0;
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
           v.BarRestyle == 1 || v.MemoRedraw == 1;
}

void FrmStart::timerRang(BarTimer::Wake why) {
    // The tick renders the label when the time of day differs from the last rendering's. Woken
    // for the label, or after a change of the clock, it must render even when the time reads the
    // same: the default clock wakes at 00:00:00 every night, and a user may set only the date.
    if (why != BarTimer::Wake::Request) lastTimeText_.clear();
    // Texts handed to the display server are timed for the clock as it was.
    if (why == BarTimer::Wake::ClockSet) lblDateTime_->clockChanged();
    Timer1_Timer();
    prepareComingSeconds();
}

namespace {

// The coming seconds, each marked with its local time and with its wall-clock moment.
std::vector<platform::AutoLabel::Due> ComingSeconds(std::int64_t second, int count) {
    const std::vector<std::int64_t> ns = platform::InstantsOfLocalSeconds(second + 1000, count, std::time(nullptr));
    std::vector<platform::AutoLabel::Due> due;
    due.reserve(ns.size());
    for (std::size_t k = 0; k < ns.size(); ++k)
        due.push_back({second + (static_cast<std::int64_t>(k) + 1) * 1000, ns[k]});
    return due;
}

}  // namespace

void FrmStart::prepareComingSeconds() {
    // A minute ahead: made in one go, the texts cost a fraction of what each would cost alone on
    // its own wake-up. Made again when all but the last have been shown.
    constexpr int kSecondsAhead = 60;
    constexpr int kPreparedLeft = 1;
    // Prepared again as soon as the display server can show them: from then on the bar need not
    // wake for them.
    const bool enough = lblDateTime_->preparedCount() > kPreparedLeft && !lblDateTime_->couldHandOver();
    if (labelUnit_ != core::ClockUnit::Second || enough || !lblDateTime_->canPrepare()) return;
    const core::DateTime now = program_.services.clock->now();
    const std::int64_t second = core::LocalMilliseconds(now) - now.millisecond;
    // A template of system figures, or a label that changes its size from second to second,
    // gains nothing from it; it is tried again a minute later.
    const bool waiting = second < prepareAgainAt_ && prepareAgainAt_ - second <= kSecondsAhead * 1000LL;
    if (waiting) return;
    prepareAgainAt_ = second + kSecondsAhead * 1000LL;
    const std::string& clockTemplate = program_.settings.Start.Control;
    QStringList coming;
    coming.reserve(kSecondsAhead);
    for (int k = 1; k <= kSecondsAhead; ++k) {
        const auto text = core::FormatClockAt(program_, clockTemplate, core::LocalDateTime(second + k * 1000LL));
        if (!text) return;  // the coming texts are not known
        coming.push_back(platform::toQt(*text));
    }
    lblDateTime_->prepareTexts(coming, ComingSeconds(second, kSecondsAhead));
    if (lblDateTime_->preparedCount() > kPreparedLeft) prepareAgainAt_ = 0;
}

void FrmStart::setNewMemoHook(NewMemoHook h) {
    newMemoHook_ = std::move(h);
    cmdNew_->setEnabled(static_cast<bool>(newMemoHook_));
}

void FrmStart::CmdNew_Click() {
    if (newMemoHook_) newMemoHook_();
}

void FrmStart::LblDateTime_MouseDown(const platform::MouseArgs& m) {
    if (m.button == platform::kLeftButton) {
        // A bar that a window manager maximised anyway takes its own size again.
        if (platform::RestoreNormalState(*this)) SetBarLook(BarLook::Full);
        memos_.ShowMemos(memowindow::ShowMode::Show);
        raise();
        activateWindow();
        if (program_.settings.Start.Fix != -1)
            memowindow::DragWindow(program_, drag_, *this, memowindow::DragPhase::Press, m.x, m.y);
        return;
    }
    if (barMenuHook_) barMenuHook_(QCursor::pos());
}

void FrmStart::LblDateTime_MouseMove(const platform::MouseArgs& m) {
    memowindow::DragWindow(program_, drag_, *this, memowindow::DragPhase::Move, m.x, m.y);
}

void FrmStart::LblDateTime_MouseUp(const platform::MouseArgs& m) {
    memowindow::DragWindow(program_, drag_, *this, memowindow::DragPhase::Release, m.x, m.y);
    if (program_.shared.dataChanged == 1) {
        program_.settings.Start.Top = topTwips();
        program_.settings.Start.Left = leftTwips();
        core::WriteSetting(program_, "Start", "Top");
        core::WriteSetting(program_, "Start", "Left");
    }
}

void FrmStart::keyPressEvent(QKeyEvent* event) {
    if (platform::IsPopupMenuKey(*event)) {
        // From the keyboard the menu opens at the bar's top left corner.
        if (barMenuHook_) barMenuHook_(mapToGlobal(QPoint(0, 0)));
        return;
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
    if (program_.shared.dataChanged == 1) core::DataFile(program_, core::DataFileMode::Put);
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
    if (program_.shared.dataChanged == 1) core::DataFile(program_, core::DataFileMode::Put);
}

void FrmStart::SaveForSession() {
    if (unloaded_ || program_.shared.dataChanged != 1) return;
    core::DataFile(program_, core::DataFileMode::Put);
    program_.shared.dataChanged = 0;
}

}  // namespace controlbar
