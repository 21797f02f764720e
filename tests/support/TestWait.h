#pragma once

// The bound of a wait for work that takes the machine's time: decoding, a thread's start, OpenGL set-up, a
// worker's result. The suite runs beside builds and other suites, at several times the cores in load, so the
// bound is generous; a wait that holds returns as soon as its condition does, so a quiet machine pays nothing.
//   QTRY_VERIFY_WITH_TIMEOUT(done(), TestWait::kMs);   spy.wait(TestWait::kMs);
// ThreadSanitizer runs every thread several times slower again: its build waits longer.
namespace TestWait {
#if defined(__SANITIZE_THREAD__)
constexpr int kMs = 180000;
#else
constexpr int kMs = 60000;
#endif
}
