#pragma once

#include <optional>

class QWidget;

// Whether the transparent pixels of a top-level window show what lies beneath it. The kits' skinned
// windows paint a translucent margin (their shadow) around the frame. Under X11 that takes a compositing
// manager; without one (a plain window manager, a remote desktop) those pixels come out black. Wayland
// always composites, and the offscreen platform draws each window into an image of its own, where the
// transparency holds. The one place the kits ask it; GUI thread only.
class WindowTranslucency
{
public:
    static bool shows();
    // A top-level window where nothing shows through it: one that paints its whole ground, and, without a
    // compositing manager, every window, a translucent one as much. The window bases then draw their skins
    // without the shadow margin (OpaqueSkinFrame). With one, a translucent window keeps the look it paints.
    static bool drawsOpaque(const QWidget& window);
    // Without a compositing manager nothing keeps what a window shows while another covers it: when the
    // other goes, the part it uncovers stays black (or shows what was last there) until this window has
    // drawn it again, which waits for its GUI thread and, for a window with an OpenGL surface, for its
    // composition. This asks the X server to keep the window's contents while it is mapped (backing store),
    // so that a dialog or menu closing over it shows it again at once. A compositing manager keeps them
    // itself: then, and for a window not yet made, it does nothing.
    static void keepContents(QWidget& window);
    // Tests and screenshots decide the answer; nullopt asks the platform again.
    static void setAnswer(std::optional<bool> answer);
};
