#pragma once

// The program's single item objects, created together on first use (on the UI thread, after
// the coordinator) in the order root, planner, flat list, display list; the planner and the
// display list register with the coordinator as they are made.
namespace quillon {

class TSourceInfoRoot;
class TPlanner;
class TSources;
class TDisplayItems;

TSourceInfoRoot& SourceInfoRoot();
TPlanner& Planner();
TSources& Sources();
TDisplayItems& DisplayItems();

} // namespace quillon
