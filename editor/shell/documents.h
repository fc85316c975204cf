// The documents: the MDI child of one file, its view, its tab and the stamp of the file as last loaded or saved.
// Tabs, saving and closing take the object, never a caption.

#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/shell/core/documents.h"
#include "editor/shell/core/saving.h"

namespace quade {

struct Document {
  HWND window = nullptr;
  HWND view = nullptr;
  std::string path;  // the full path, or the untitled name
  bool untitled = true;
  uint64_t stamp = 0;  // the file's full write time when last loaded or saved; 0 when not there
};

inline LRESULT Sci(HWND view, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return view ? SendMessageA(view, message, wParam, lParam) : 0;
}

bool RegisterDocumentClass();
Document* ActiveDocument();
Document* DocumentOf(HWND window);
Document* FindDocument(std::string_view path);
Document* NewDocument(std::string_view path);
HWND OpenFile(std::string_view path);
SaveOutcome SaveDocument(Document& document, bool saveAs);
// Asks the document to close; false when the user kept it.
bool CloseDocument(Document& document);
bool ReloadDocument(Document& document);
void CheckForOutsideChange(Document& document);
std::string DocumentText(HWND view);
std::string WordAt(HWND view, LRESULT position);
FileSetLine PlaceOf(const Document& document);
void RestorePlace(Document& document, const FileSetLine& place);
void ActivateDocument(Document& document);
void RenameDocument(Document& document, const std::string& newPath);

// The view set-up that every view gets, whatever its language.
void SetUpView(HWND view, std::string_view path);

}  // namespace quade
