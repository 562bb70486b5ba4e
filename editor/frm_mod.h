// The memo editor FrmMod: the dialog in which a memo's text, font size, bold and italic and
// colours are written, with its aids around the text box (colour swatches, font-size box, time
// stamp, input-method button, the Edit, Font, Options and Help menus, the month calendar with date
// insertion, two phrase lists). Created for one opening and destroyed when it closes.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/screen_metrics.h"
#include "editor/calendar_month.h"
#include "editor/editor_rules.h"
#include "editor/memo_editing.h"
#include "editor/phrase_lists.h"
#include "forms/controls/control_table.h"
#include "forms/dialog_window.h"
#include "forms/menu_table.h"
#include "platform/qt/qt_text.h"

class QComboBox;
class QListWidget;
class QMenuBar;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace forms {
class SjisGuard;
}

namespace editor {

class FrmMod final : public forms::DialogWindow {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 3006;
    static constexpr int kWideWidth = 8820;     // twips, with the calendar panel
    static constexpr int kNarrowWidth = 5800;   // without it
    static constexpr int kDesignHeight = 4980;  // below the menu bar
    static constexpr int kSwatches = 8;
    // How often the input-method button looks at the input method while the editor is shown.
    static constexpr int kImeWatchMs = 400;

    // `newMemoScreen`: where a new memo is put (the screen of the control bar), and where the
    // editor is centred. Loading runs here: the lists' heights, the width, the centring, the font sizes, the phrase
    // lists, the calendar.
    FrmMod(core::Program& program, const core::TwipRect& newMemoScreen);
    // Centred on `homeScreen` (the screen of the memo being edited) instead of `newMemoScreen`.
    FrmMod(core::Program& program, const core::TwipRect& newMemoScreen, const core::TwipRect& homeScreen);
    ~FrmMod() override;

    // What EditNewMemo and EditMemo set before the dialog is shown.
    void prepare(const EditorPreparation& preparation);

    // The controls lie on the area below the menu bar.
    QWidget& surface() override;

    // Handlers.
    void Form_Load();
    void Form_Activate();
    void Form_Paint(QPainter& painter);
    void Txt1_Change();
    void CmbFontSize_Click();
    void CmbFontSize_LostFocus();
    void LblBCol_Click(int index);
    void CmdDate_Click();
    void CmdIme_Click();
    void MnEdit_Click();  // the Edit menu opens
    void MnEditItem_Click(int index);
    void MnFontSbt_Click(int index);
    void MnOpt_Click();  // the Options menu opens
    void MnSienInp_Click();
    void MnTitle_Click();
    void MnHelpItem_Click(int index);
    void CmdOK_Click();
    void CmdCnt_Click();
    void CmdCan_Click();
    void CmdMonth_Click(int index);
    void LblDate_Click(int index);
    void OptPlus_Click(int index);
    void LstSien_Click(int index);

    // Controls and state, for the opener and for tests.
    const forms::ControlTable& controls() const { return controls_; }
    QPlainTextEdit& Txt1() const { return *txt1_; }
    QComboBox& CmbFontSize() const { return *cmbFontSize_; }
    QPushButton& CmdOK() const { return *cmdOK_; }
    QPushButton& CmdCnt() const { return *cmdCnt_; }
    QListWidget& LstSien(int index) const { return *lstSien_[static_cast<std::size_t>(index)]; }
    QMenuBar& menuBar() const { return *menuBar_; }
    const forms::MenuSet& menus() const { return *menus_; }
    const CalendarMonth& shownMonth() const { return month_; }
    DateInsertion insertion() const { return insertion_; }
    double textFontSize() const { return fontSize_; }
    bool textBold() const { return bold_; }
    bool textItalic() const { return italic_; }
    std::uint32_t textBackColor() const { return backColor_; }
    std::uint32_t textForeColor() const { return foreColor_; }
    // The Shift-JIS bytes OK would store for the text box's text; nothing when it cannot be stored.
    std::optional<std::string> storedText() const;

    // A program text (Shift-JIS: a phrase, a date, the time stamp) as the text box holds it.
    static QString boxForm(std::string_view sjisText);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Client;

    std::vector<forms::MenuCommand> menuCommands();
    void bindHandlers();
    void placeMenuBar();
    void setWidthOfForm(int widthTwips);
    void applyTextFont();
    void applyTextColours();
    void showChosenSwatch();
    void drawMonth();
    // The one day cell that Tab reaches: the day `day` of the shown month (or its last day).
    void placeDayFocus(int day);
    // The arrow keys and PageUp/PageDown on the day cell `index`; false for other keys.
    bool moveDayFocus(int index, int key);
    // Inserts a program text at the caret of the text box, replacing the selection.
    void insertText(const std::string& sjisText);
    void focusText();
    void showImeState();
    // OK and "Continue": stores the memo and closes; false when the text cannot be stored.
    bool confirm();

    core::Program& program_;
    core::TwipRect newMemoScreen_;
    Client* client_;
    std::unique_ptr<forms::MenuSet> menus_;
    QMenuBar* menuBar_;
    forms::ControlTable controls_;

    QPlainTextEdit* txt1_;
    QComboBox* cmbFontSize_;
    QPushButton* cmdOK_;
    QPushButton* cmdCnt_;
    QPushButton* cmdIme_;
    QWidget* calendarGrid_;  // holds the headings and the days: the month's table to a reader
    QTimer* imeWatch_ = nullptr;
    std::array<QListWidget*, kPhraseLists> lstSien_{};

    forms::SjisGuard* guard_;
    platform::StoredText stored_;
    PhraseLists phrases_;
    double fontSize_ = 12;
    bool bold_ = false;
    bool italic_ = false;
    std::uint32_t backColor_ = 0xFFFFFF;
    std::uint32_t foreColor_ = 0x000000;
    std::array<std::uint32_t, kSwatches + 1> swatchBack_{};
    std::array<std::uint32_t, kSwatches + 1> swatchFore_{};
    YearMonth shown_;
    CalendarMonth month_;
    DateInsertion insertion_ = DateInsertion::DateOnly;
    int focusDay_ = 1;  // the day whose cell Tab reaches
    bool shownOnce_ = false;
};

}  // namespace editor
