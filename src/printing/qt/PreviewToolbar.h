#pragma once
// Qt's print preview puts about twenty buttons in one toolbar; in a 640-pixel window the last
// of them, Print among them, go behind the toolbar's "»" menu, and there is no Close at all.
// This keeps what a label run needs in reach: Print and Close come first, and the buttons
// that change nothing the run prints (page orientation, page setup) are hidden.

class QPrintPreviewDialog;

namespace vintrel {

void TidyPreviewToolbar(QPrintPreviewDialog& preview);

}  // namespace vintrel
