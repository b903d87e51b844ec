#pragma once
// Command ids of the main window's menu, accelerators and toolbar. They keep the numbers the
// program's menus always had, so the status-bar prompts and the tests can name a command by
// its id.

namespace vintrel::cmd {

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMruFirst = 57616;  // the recent-file entries follow it
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditFind = 57636;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditRepeat = 57640;  // Find again
inline constexpr int kEditReplace = 57641;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpFinder = 57667;  // Help Topics
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kDefaultHelp = 57671;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kEditSampleGroup = 32771;
inline constexpr int kEditAnalysisGroup = 32772;
inline constexpr int kOptions = 32781;
inline constexpr int kRefreshPage = 32784;
inline constexpr int kInsertRows = 32807;
// File > Import Samples... and Import Analyses...: lists from a spreadsheet into the tables.
inline constexpr int kFileImportSamples = 32820;
inline constexpr int kFileImportAnalyses = 32821;
// File > Print Custody Form...: the project's chain-of-custody form.
inline constexpr int kFilePrintCustody = 32822;
// Edit > Delete Row(s): the selected rows of a table go, the rows below move up.
inline constexpr int kDeleteRows = 32823;

}  // namespace vintrel::cmd
