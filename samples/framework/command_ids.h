// The numbers of the samples' commands and resources. The resource compiler reads this file too, so they are
// macros; the values are the ones that the samples' menus and accelerators have always used.

#pragma once

#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_MRU_FILE1 57616
#define ID_FILE_MRU_LAST 57619
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681

// The menu, accelerators, icon and template string of the main frame share one number.
#define IDR_MAINFRAME 128
#define IDR_DOCUMENT_ICON 129
#define IDD_ABOUTBOX 100
#define IDS_APP_TITLE 57344
#define IDS_IDLE_MESSAGE 57345

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
