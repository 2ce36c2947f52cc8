#pragma once

#include <QString>

namespace kestrum::common {

// The timelines' texts, in English in one place (the shared package has no message catalogue
// of its own for them).
struct TimelineTexts
{
    static QString play() { return QStringLiteral("Play"); }
    static QString pause() { return QStringLiteral("Pause"); }
    static QString stop() { return QStringLiteral("Stop"); }
    static QString loopOn() { return QStringLiteral("Loop: On"); }
    static QString loopOff() { return QStringLiteral("Loop: Off"); }
    static QString speed() { return QStringLiteral("Speed:"); }
    static QString zoomOut() { return QStringLiteral("Zoom out"); }
    static QString zoomIn() { return QStringLiteral("Zoom in"); }
    static QString fitToDuration() { return QStringLiteral("Fit to duration"); }
    static QString noTime() { return QStringLiteral("--:-- / --:--"); }
    static QString layerColumnTitle() { return QStringLiteral("LAYER"); }
    static QString stepBackward() { return QStringLiteral("Step backward"); }
    static QString stepForward() { return QStringLiteral("Step forward"); }
    static QString stepBack() { return QStringLiteral("Step back"); }
    static QString playBackward() { return QStringLiteral("Play backward"); }
    static QString jumpToFrame() { return QStringLiteral("Jump to frame (G)"); }
    static QString goToFrame() { return QStringLiteral("Go to frame"); }
    static QString frameCounter(long long current, long long total)
    {
        return QStringLiteral("Frame: %1 / %2").arg(current).arg(total);
    }
    static QString lockCamera() { return QStringLiteral("Lock camera to frame"); }
    static QString unlockCamera() { return QStringLiteral("Unlock camera from frame"); }
    static QString singleFrame() { return QStringLiteral("Single frame"); }
    static QString allFrames() { return QStringLiteral("All frames"); }
    static QString mapView() { return QStringLiteral("Map view"); }
    static QString navigationPrefix() { return QStringLiteral("Nav: "); }
    static QString navigationTooltipPrefix() { return QStringLiteral("When switching frames: "); }
};

// Font Awesome code points the timelines draw.
namespace timeline_glyph {
inline constexpr char32_t play = 0xf04b;
inline constexpr char32_t pause = 0xf04c;
inline constexpr char32_t stop = 0xf04d;
inline constexpr char32_t backward = 0xf04a;
inline constexpr char32_t backwardStep = 0xf048;
inline constexpr char32_t forwardStep = 0xf051;
inline constexpr char32_t repeat = 0xf363;
inline constexpr char32_t zoomOut = 0xf010;
inline constexpr char32_t zoomIn = 0xf00e;
inline constexpr char32_t leftRight = 0xf337;
inline constexpr char32_t lock = 0xf023;
inline constexpr char32_t lockOpen = 0xf3c1;
inline constexpr char32_t map = 0xf279;
inline constexpr char32_t eye = 0xf06e;
inline constexpr char32_t eyeSlash = 0xf070;
inline constexpr char32_t locationArrow = 0xf124;
inline constexpr char32_t warning = 0xf071;
inline constexpr char32_t redo = 0xf2f9;
inline constexpr char32_t chevronLeft = 0xf053;
inline constexpr char32_t chevronRight = 0xf054;
inline constexpr char32_t arrowRight = 0xf061;
inline constexpr char32_t ellipsisVertical = 0xf142;
} // namespace timeline_glyph

// The accent of the timelines (playhead, active toggles, selected frames).
inline constexpr unsigned int kTimelineAccentRgba = 0xFFA422E1;

} // namespace kestrum::common
