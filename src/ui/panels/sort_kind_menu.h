#pragma once

#include "core/ordering/sort_kind.h"

#include <functional>

class QMenu;

namespace quillon {

// The criterion menu: empties the menu and adds the five groups (general, image, Exif, IPTC,
// audio) as sub-menus listing their kinds by caption; each entry carries its kind as data and
// is checked when it is `current`. Choosing an entry calls `onClick` with its kind.
void BuildSortKindMenu(QMenu* menu, TSortKind current,
                       const std::function<void(TSortKind)>& onClick);

} // namespace quillon
