#pragma once

#include "core/items/source_info.h"
#include "core/operations/xt_operations.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

// The computation of one preview run, free of threads and program-wide objects: it reads the
// items (never writes them) and produces a result that the UI thread applies afterwards.
//
// Phases of a run: (1) every listed item starts from its current name; (2) when the preview is
// inactive that is all; (3) each operation in action order visits the display rows (in random
// order for random numbering) and changes the working names; (4) names and extensions are
// trimmed; (5) move requests of items whose metadata failed are dropped.
namespace quillon {

// One checked action of a known kind, with the operation built from it (on the UI thread, so
// the worker never reads the action's records).
struct TPreviewOp {
    std::unique_ptr<IAmOperation> Operation;
};

struct TPreviewInput {
    std::vector<TSourceInfo*> Flat; // every listed item, each once
    // Display rows as indexes into Flat; -1: no item. Left empty when the rows are Flat itself.
    std::vector<int> Rows;
    bool RowsAreFlat = false;
    bool RowsRepeat = false;            // an item has more than one row
    std::vector<unsigned char> Checked; // check marks of Flat, taken when the run started
    std::vector<TPreviewOp> Ops;
    bool Active = false;

    int RowCount() const { return RowsAreFlat ? int(Flat.size()) : int(Rows.size()); }
    int RowItem(int row) const { return RowsAreFlat ? row : Rows[std::size_t(row)]; }
};

// Per item of TPreviewInput::Flat. Most files keep their extension: a new one is stored only
// for the items flagged HasNewExtension; the others keep their current one (folders have none).
struct TPreviewResult {
    enum : unsigned char { MetaDataMissing = 1, HasNewExtension = 2 };

    std::vector<QString> Names;           // the new names
    std::vector<QString> Extensions;      // read where HasNewExtension; may be empty otherwise
    std::vector<unsigned char> ItemFlags; // MetaDataMissing, HasNewExtension
    std::vector<unsigned char> OpValid;   // parallel to TPreviewInput::Ops
    std::vector<QString> OpErrors;        // parallel to Ops: why an operation could not run
    std::vector<TMoveCopyInfo> Moves;     // parallel to Names, empty without a Move files action
    bool Cancelled = false;

    bool MetaDataAvailable(std::size_t i) const { return !(ItemFlags[i] & MetaDataMissing); }
};

// Runs the whole computation; polls `cancel` before every item.
TPreviewResult ComputePreview(TPreviewInput& AInput, const std::atomic<bool>& ACancel);

// Writes a finished result into the items (UI thread).
void ApplyPreviewResult(const TPreviewInput& AInput, const TPreviewResult& AResult);

} // namespace quillon
