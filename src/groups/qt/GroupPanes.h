#pragma once
// What the Edit Group and Select dialogs share, so the two look alike: the group list and
// the item list side by side, the group's description under the one and the item's details
// under the other, the buttons in a column on the right.

class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QListWidget;

namespace vintrel {

// Plain text, wrapped, three to four lines high whatever it holds.
void SetUpDescriptionBox(QLabel* description);

// The matrix or preservative and the container count, each beside its title.
QGridLayout* ItemDetailsGrid(QLabel* secondTitle, QLabel* secondText, QLabel* containersTitle,
                             QLabel* containers);

void LayOutGroupPanes(QDialog* dialog, QLabel* groupsTitle, QLabel* itemsTitle, QListWidget* groups,
                      QListWidget* items, QLabel* description, QLayout* details, QLayout* buttons);

}  // namespace vintrel
