#pragma once

// The engine objects the preview windows work with: the program's single objects by default,
// a test's own in tests.
namespace quillon {

class TActionHandler;
class TDisplayItems;
class TPlanner;
class TPreview;
class TConflicts;
class THistoryStore;
class TCriteria;
class TSourceInfoRoot;

struct TPreviewEngineRefs {
    TActionHandler* Handler = nullptr;
    TDisplayItems* Display = nullptr;
    TPlanner* Planner = nullptr;
    TPreview* Preview = nullptr;
    TConflicts* Conflicts = nullptr;
    THistoryStore* History = nullptr;
    TCriteria* Criteria = nullptr;
    TSourceInfoRoot* Root = nullptr;
};

// The program's objects (created on first use; UI thread).
TPreviewEngineRefs ProgramPreviewEngine();

} // namespace quillon
