// Linked into every program of the ThreadSanitizer tree (tests/CMakeLists.txt). Under X the toolkit's accessibility bridge starts
// QtDBus's thread, which registers QtDBus's metatypes in Qt's type registry from that thread; the registry's
// lock is inside Qt's library, out of ThreadSanitizer's sight, so every later lookup of a type by name on
// the GUI thread was reported against that thread's entries. Registered here first, before main and any
// other thread, QtDBus's thread only finds them.
#include <QDBusMetaType>
#include <QDBusVariant>

namespace {

const bool registered = [] {
    // Any type that is not a basic one makes QtDBus register all of its own.
    QDBusMetaType::typeToSignature(qMetaTypeId<QDBusVariant>());
    return true;
}();

} // namespace
