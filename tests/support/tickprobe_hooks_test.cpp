// The profiling hooks as a program reaches them in tickprobe.dll, with their trace read back from standard output.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Hook = int32_t(__stdcall*)();
using Logger = int32_t(__stdcall*)(uint32_t);
using Stamp = int64_t(__stdcall*)();

template <typename Function>
Function Find(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

class TickprobeHooks : public testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadLibraryA("tickprobe.dll");
    ASSERT_NE(library_, nullptr);
    penter_ = Find<Hook>(library_, "penter");
    pexit_ = Find<Hook>(library_, "pexit");
    logEntry_ = Find<Logger>(library_, "LogEntry");
    getTicks_ = Find<Stamp>(library_, "GetTicks");
    ASSERT_TRUE(penter_ && pexit_ && logEntry_ && getTicks_);
    ASSERT_TRUE(CreatePipe(&read_, &write_, nullptr, 1 << 16));
    output_ = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, write_);
  }
  void TearDown() override {
    SetStdHandle(STD_OUTPUT_HANDLE, output_);
    CloseHandle(write_);
    CloseHandle(read_);
  }

  // What the hooks have written since the last call.
  std::string Written() {
    DWORD available = 0;
    PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr);
    std::string text(available, '\0');
    DWORD read = 0;
    if (available) ReadFile(read_, text.data(), available, &read, nullptr);
    text.resize(read);
    return text;
  }

  HMODULE library_ = nullptr;
  Hook penter_ = nullptr, pexit_ = nullptr;
  Logger logEntry_ = nullptr;
  Stamp getTicks_ = nullptr;
  HANDLE read_ = nullptr, write_ = nullptr, output_ = nullptr;
};

TEST_F(TickprobeHooks, AnExitWithoutAnEntryDoesNothing) {
  EXPECT_EQ(pexit_(), 0);
  EXPECT_EQ(Written(), "");
  // Nothing was closed below the outermost level, so a call opened now is at depth 0 again.
  EXPECT_EQ(penter_(), 0);
  EXPECT_EQ(logEntry_(0x00ABCDEF), 0);
  EXPECT_EQ(pexit_(), 0);
  const std::string trace = Written();
  ASSERT_EQ(trace.rfind("penter: ", 0), 0u) << trace;
  // The entry line of LogEntry takes the depth of the open call, 0.
  EXPECT_NE(trace.find("\npenter: 00ABCDEF\npexit:  "), std::string::npos) << trace;
  EXPECT_EQ(trace.back(), '\n');
  EXPECT_EQ(trace.find('\r'), std::string::npos);
}

TEST_F(TickprobeHooks, KeepsTheSystemsLastError) {
  SetLastError(1234);
  penter_();
  EXPECT_EQ(GetLastError(), 1234u);
  SetLastError(4321);
  pexit_();
  EXPECT_EQ(GetLastError(), 4321u);
  Written();
}

TEST_F(TickprobeHooks, StampsRunForward) {
  const int64_t first = getTicks_();
  const int64_t second = getTicks_();
  EXPECT_GT(first, 0);
  EXPECT_GE(second, first);
}

// The frequency is measured over a second once; a second measurement would hardly give the same count again.
TEST_F(TickprobeHooks, MeasuresTheFrequencyOnce) {
  const auto getFreq = Find<Stamp>(library_, "GetFreq");
  ASSERT_TRUE(getFreq);
  const int64_t measured = getFreq();
  EXPECT_GT(measured, 1'000'000);
  EXPECT_EQ(getFreq(), measured);
  EXPECT_EQ(getFreq(), measured);
}

}  // namespace
