// A program with fixed services and its memo windows, on offscreen Qt.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <memory>
#include <string>

#include "core/program.h"
#include "memowindow/frm_memo.h"
#include "memowindow/window_ops.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace memotest {

// 1024 by 768 pixels at 15 twips per pixel.
inline core::TwipRect screen1024() { return {0, 0, 1024 * 15, 768 * 15}; }

// The program is a base class, so it is built before memos and destroyed after it; memos works on
// both program and drag.
class MemoFixture : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    MemoFixture()
        : FixedProgram(".", fusen_test::kExampleDay), memos(std::make_unique<memowindow::MemoWindows>(program, drag)) {
        system.memory = 12300000;
        system.gdiPercent = 45;
        system.userPercent = 60;
        screen.setScreens({screen1024()});
    }

    ~MemoFixture() override {
        // The windows go first, while program and screen still exist. No event loop runs here, so
        // deletions that were deferred have to be delivered by hand.
        memos.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Puts a memo in use into slot i.
    core::MemoRecord& useMemo(int i, int left, int top, const std::string& utf8Text, std::uint32_t back = 0x80FFFF,
                              std::uint32_t fore = 0x000000) {
        // Fills the table entry only; the window appears when RefreshMemos visits the slot. The
        // returned reference is the entry itself, so positions the windows write back can be read
        // through it.
        core::MemoRecord& r = program.memo(i);
        r.InUse = 1;
        r.FontSize = 12;
        r.FontBold = 0;
        r.FontItalic = 0;
        r.Left = left;
        r.Top = top;
        r.BackColor = back;
        r.ForeColor = fore;
        r.Fixed = ' ';
        r.setText(sjis::lit(utf8Text));
        return r;
    }

    memowindow::DragState drag;
    std::unique_ptr<memowindow::MemoWindows> memos;
};

// The window as painted, without its label.
inline QImage paintedFrame(QWidget& w) {
    // Magenta marks pixels the window leaves unpainted, and RGB32 makes pixel() values comparable
    // with qRgb.
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return img;
}

// Red sits in the low byte: 0x80FFFF gives red 255, green 255, blue 128. Bits above the low 24 are
// dropped.
inline QRgb rgbOf(std::uint32_t programColour) {
    return qRgb(programColour & 0xFF, (programColour >> 8) & 0xFF, (programColour >> 16) & 0xFF);
}

}  // namespace memotest
