// A scripted user and a disk in memory, for the tests of saving and closing.

#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/shell/core/host.h"

namespace quade::testing {

// Plays the user from a script. Ask takes the queued answers in order, while savePath is returned
// on every AskSavePath and stays set until the test changes it.
class ScriptedDialogs : public Dialogs {
 public:
  Answer Ask(std::string_view text, std::string_view caption, Buttons, Icon) override {
    asked.push_back(std::string(caption) + ": " + std::string(text));
    // Once the script is used up a message box is simply acknowledged, so a test need not queue an
    // answer for an error report.
    if (answers.empty()) return Answer::Ok;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> AskSavePath(std::string_view, std::string_view proposed,
                                         std::string_view folder) override {
    proposals.push_back(std::string(folder) + "|" + std::string(proposed));
    return savePath;
  }
  std::optional<std::string> AskOpenPath(std::string_view) override { return std::nullopt; }

  std::deque<Answer> answers;
  std::optional<std::string> savePath;
  std::vector<std::string> asked, proposals;
};

// Paths are compared character by character, so a test must spell a file the same way throughout,
// case included.
class MemoryFiles : public Files {
 public:
  int Read(std::string_view path, std::string& bytes) override {
    auto found = disk.find(std::string(path));
    if (found == disk.end()) return 2;
    bytes = found->second;
    return 0;
  }
  int Replace(std::string_view path, std::string_view bytes) override {
    // The check comes before the assignment, so a failed write leaves the old content in place.
    if (failWrites.count(std::string(path))) return 112;
    disk[std::string(path)] = bytes;
    return 0;
  }
  bool Exists(std::string_view path) override { return disk.count(std::string(path)) > 0; }
  int Copy(std::string_view from, std::string_view to) override {
    if (!Exists(from)) return 2;
    disk[std::string(to)] = disk[std::string(from)];
    return 0;
  }
  int Rename(std::string_view from, std::string_view to) override {
    // Checked before the indexing below, because operator[] would create an empty entry for a
    // missing source. A missing source and a taken target both give 183.
    if (!Exists(from) || Exists(to)) return 183;
    disk[std::string(to)] = disk[std::string(from)];
    disk.erase(std::string(from));
    return 0;
  }
  int Remove(std::string_view path) override { return disk.erase(std::string(path)) ? 0 : 2; }
  uint64_t Stamp(std::string_view path) override { return Exists(path) ? 1 : 0; }
  std::string ErrorText(int error) override { return "system text of error " + std::to_string(error); }

  std::map<std::string, std::string> disk;
  std::set<std::string> failWrites;
};

}  // namespace quade::testing
