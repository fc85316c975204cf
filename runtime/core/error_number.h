// The run-time error number: an object in bits 8-15 and a nature in bits 0-7, or a system error in bits 16-31.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kvr {

// clang-format off
inline constexpr std::string_view kErrorObjectNames[] = {
    "", "Data", "Disk", "File", "Font", "Grid", "Icon", "Name", "Node", "Pipe",
    "User", "Array", "Image", "Media", "Queue", "Stack", "Timer", "Buffer", "Cursor", "Device",
    "Driver", "Memory", "Socket", "String", "System", "Thread", "Window", "Command", "Display", "Library",
    "Message", "Network", "Printer", "Process", "Program", "Argument", "Computer", "Function", "Identity", "Password",
    "Clipboard", "Directory", "Semaphore", "Statement", "SystemRoutine",
    "SystemFunction", "SystemResource", "OperatingSystem", "IntegerLogicUnit", "FloatingPointUnit",
};

inline constexpr std::string_view kErrorNatureNames[] = {
    "", "Busy", "Full", "Error", "Empty", "Reset", "Exists", "Failed", "Halted", "Expired",
    "Invalid", "Missing", "Timeout", "TooMany", "Unknown", "BreakKey", "Deadlock", "Disabled", "NotEmpty", "Obsolete",
    "Overflow", "TooLarge", "TooSmall", "Abandoned", "Available",
    "Duplicate", "Exhausted", "Privilege", "Undefined", "Underflow",
    "Allocation", "Breakpoint", "Contention", "Permission", "Terminated",
    "Undeclared", "Unexpected", "WouldBlock", "Interrupted", "Malfunction",
    "Nonexistent", "Unavailable", "Unspecified", "Disconnected", "DivideByZero",
    "Incompatible", "NotConnected", "LimitExceeded", "NotInitialized", "HigherDimension",
    "LowestDimension", "CannotInitialize", "InitializeFailed", "AlreadyInitialized", "InvalidAccess",
    "InvalidAddress", "InvalidAlignment", "InvalidArgument", "InvalidCheck", "InvalidCoordinates",
    "InvalidCommand", "InvalidData", "InvalidDimension", "InvalidEntry", "InvalidFormat",
    "InvalidKind", "InvalidIdentity", "InvalidInstruction", "InvalidLocation", "InvalidMessage",
    "InvalidName", "InvalidNode", "InvalidNumber", "InvalidOperand", "InvalidOperation",
    "InvalidReply", "InvalidRequest", "InvalidResult", "InvalidSelection", "InvalidSignature",
    "InvalidSize", "InvalidType", "InvalidValue", "InvalidVersion", "InvalidDistribution",
};
// clang-format on

// The number with this object and nature, either of which may be "". A name that does not exist does not compile.
consteval int32_t ErrorNumber(std::string_view object, std::string_view nature) {
  const auto indexOf = [](std::span<const std::string_view> names, std::string_view name) {
    int32_t index = 0;
    while (names[index] != name) ++index;
    return index;
  };
  return indexOf(kErrorObjectNames, object) << 8 | indexOf(kErrorNatureNames, nature);
}

constexpr int32_t ErrorNumberOfSystemError(int32_t systemError) {
  return systemError < 0 ? ErrorNumber("System", "Error") : systemError << 16;
}

}  // namespace kvr
