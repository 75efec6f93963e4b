/*
 * Holds the program's single root, planner, flat list and display list in one heap block that is
 * built on the first accessor call and never freed; each accessor returns one member of it.
 */
#include "core/items/item_globals.h"

#include "core/items/item_list_file.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"

namespace quillon {

namespace {

// Members are built in declaration order, so each is built after the objects it is handed: Planner
// and Sources after Root, Display after Sources.
struct TItemObjects {
    TSourceInfoRoot Root;
    TPlanner Planner{Root, ActionHandler(), Criteria()};
    TSources Sources{Root, Criteria()};
    TDisplayItems Display{Sources, ActionHandler(), Criteria()};

    TItemObjects() {
        // The planner is built before Sources exists, so its list update target can only be set
        // here.
        Planner.SetSources(&Sources);
        RegisterItemListTexts();
    }
};

// Never destroyed: the coordinator (also never destroyed) keeps calling its receivers.
TItemObjects& Objects() {
    static TItemObjects* objects = new TItemObjects;
    return *objects;
}

} // namespace

TSourceInfoRoot& SourceInfoRoot() {
    return Objects().Root;
}

TPlanner& Planner() {
    return Objects().Planner;
}

TSources& Sources() {
    return Objects().Sources;
}

TDisplayItems& DisplayItems() {
    return Objects().Display;
}

} // namespace quillon
