/*
 * Puts the C call wrappers behind an object: making one starts the slow share on the calling
 * thread, and Stop or the destructor ends it once. The C++ worker hook lives in one function-local
 * static and reaches the C side through the plain function pointer CallWorkerHook. The figures are
 * read from the C side's statics, so they outlast Stop; the busiest stretch's stack becomes
 * demangled text here.
 */
#include "tests/support/SlowShare.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "tests/support/SlowShareCalls.h"

namespace testsupport {

namespace {

// One hook for the whole process, matching the single pointer the C side keeps.
std::function<void(std::string_view)>& WorkerHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

void CallWorkerHook(const char* call) { WorkerHook()(call); }

}  // namespace

SlowShare::SlowShare(std::chrono::microseconds perCall) { SlowShareStart(static_cast<long>(perCall.count())); }

SlowShare::~SlowShare() { Stop(); }

void SlowShare::OnWorkerCall(std::function<void(std::string_view call)> hook) {
    // The C side's pointer is cleared before the std::function is replaced, and set again only
    // while the share is on and the hook is not empty.
    SlowShareOnWorkerCall(nullptr);
    WorkerHook() = std::move(hook);
    if (on_ && WorkerHook()) SlowShareOnWorkerCall(CallWorkerHook);
}

void SlowShare::Stop() {
    if (!on_) return;
    on_ = false;
    SlowShareStop();  // the act is over: no worker is in the hook
    WorkerHook() = nullptr;
}

std::chrono::milliseconds SlowShare::LongestWait() const { return std::chrono::milliseconds(SlowShareLongestMs()); }

int SlowShare::CallsInLongestWait() const { return SlowShareLongestCalls(); }

int SlowShare::FileSystemReads() { return SlowShareFileSystemReads(); }

namespace {

// One function a line, the share's own frame left out.
std::string Where(void** frames, int n) {
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, n), &std::free);
    std::string where;
    for (int i = 1; i < n && names; ++i) {  // not the share's own frame
        // "program(mangled+0x12) [0x...]": the name demangled where there is one.
        std::string line = names.get()[i];
        // For "prog(_Z3foov+0x12) [0x...]", the text between '(' and '+' is "_Z3foov", which
        // demangles to "foo()"; "prog(+0x12)" has no name and is kept.
        const auto open = line.find('('), plus = line.find('+', open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> plain(
                abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr, &status),
                &std::free);
            // A name that is not mangled, such as a C function's, fails to demangle and the raw
            // line stays.
            if (status == 0 && plain) line = plain.get();
        }
        where += "  " + line + "\n";
    }
    return where;
}

}  // namespace

int SlowShare::MostCallsWithoutPoll() const { return SlowShareMostCalls(); }

std::string SlowShare::WhereMostCallsBegan() const {
    // 48 is the C side's own frame count, so no frame is lost.
    void* frames[48];
    return Where(frames, SlowShareMostCallsStack(frames, 48));
}

}  // namespace testsupport
