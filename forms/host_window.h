// The base of the program's top-level windows: a borderless window whose position and size are
// set and read in twips, with a caption, a tag text, a help context, a background colour and the
// mouse events of the window and of chosen children turned into the program's handler calls.
#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/screen_metrics.h"
#include "forms/twips_surface.h"

class QMouseEvent;
class QPainter;

namespace forms {

class AutoLabel;

enum class WindowRole {
    Main,  // appears in the task bar (the control bar)
    Tool,  // kept out of the task bar (memo windows)
};

// Mouse buttons and shift state as the handlers receive them.
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftState : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

struct MouseArgs {
    int button = 0;  // MouseButton of the press or release; for a move the buttons held
    int shift = 0;   // ShiftState bits
    float x = 0;     // twips, in the coordinates of the element that received the event
    float y = 0;
};

// A Qt mouse event as the handlers receive it, in twips of `receiver`.
MouseArgs MouseArgsOf(const QMouseEvent& event, const QWidget& receiver, const TwipsSurface& surface);

class HostWindow : public QWidget, public TwipsSurface {
    Q_OBJECT
    Q_PROPERTY(int helpContext READ helpContext WRITE setHelpContext)

public:
    HostWindow(core::ScreenMetrics& metrics, WindowRole role, QWidget* parent = nullptr);
    ~HostWindow() override;

    QWidget& surface() override { return *this; }

    // Position and size in twips. A value set is read back unchanged as long as the window stays
    // on the pixel it was put on; after the window system moved or sized it, the pixel position
    // is read.
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;
    void setTopTwips(int top) { moveTwips(leftTwips(), top); }
    void setWidthTwips(int width) { resizeTwips(width, heightTwips()); }
    void moveTwips(int left, int top);
    void resizeTwips(int width, int height);
    core::TwipRect rectTwips() const { return {leftTwips(), topTwips(), widthTwips(), heightTwips()}; }

    // Shift-JIS texts.
    void setCaption(const std::string& sjisCaption);
    const std::string& caption() const { return caption_; }
    void setTag(const std::string& sjisTag) { tag_ = sjisTag; }
    const std::string& tag() const { return tag_; }

    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    // Blue * 65536 + green * 256 + red; the high byte is kept but never drawn.
    std::uint32_t backColor() const { return backColor_; }
    void setBackColor(std::uint32_t rgb);

    // The mouse events of `child` reach the handlers below with the child's coordinates, as the
    // window's own background events do with the window's.
    void routeMouseOf(QWidget* child);

    // The label whose text a screen reader reads as the window's own, through the window's text
    // interface (a memo's text); none for a window that is no text of its own (the bar, a dialog).
    virtual const AutoLabel* textForReaders() const { return nullptr; }

protected:
    // The handlers of the window; the default does nothing.
    virtual void onMouseDown(const MouseArgs&) {}
    virtual void onMouseMove(const MouseArgs&) {}
    virtual void onMouseUp(const MouseArgs&) {}
    virtual void onDblClick() {}
    // Draws on the window after the background was filled with the back colour; pixel units.
    virtual void paintWindow(QPainter&) {}

    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dispatchMouse(QWidget* source, QEvent* event);

    WindowRole role_;
    std::string caption_;
    std::string tag_;
    int helpContext_ = 0;
    std::uint32_t backColor_ = 0xC0C0C0;
    // Twips last set, with the pixels they were put on.
    int leftTw_ = 0, topTw_ = 0, widthTw_ = 0, heightTw_ = 0;
    QPoint placedPos_{INT32_MIN, INT32_MIN};
    QSize placedSize_{-1, -1};
};

// Qt colour of a program colour, its high byte ignored.
QColor toQColor(std::uint32_t rgb);

}  // namespace forms
