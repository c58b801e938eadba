#pragma once
// The flags that belong to a grid's rows, not to positions: the disjunct row
// selection (with the order the rows were selected in), the modified rows,
// the disabled rows and the rows a suppressing filter suppressed. All are
// kept by real row index, so hiding and showing rows leaves them alone; every
// edit that renumbers the real rows (an insert, a removal, a move, a sort)
// renumbers them once, here, the way the rows go. A row past the end of a
// list carries no flag.

#include "grid/CellSelection.h"
#include "rtl/ChunkedVector.h"
#include "rtl/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

class TRowFlags {
public:
    // rfFiltered: suppressed by a suppressing filter when it was applied, so
    // that opening a contracted node leaves the row suppressed.
    // rfSelectedWhileHidden: a hidden row that was selected, in a selection
    // that names displayed rows, when it left the view: out of the selection
    // while hidden, selected again when it comes back.
    // rfHiddenByHideRows: a row HideRows hid, shown for a while so that a
    // grouping lays it out with the others: hidden again, wherever the
    // grouping moved it, once the rows stand.
    enum TKind {
        rfSelected,
        rfModified,
        rfDisabled,
        rfFiltered,
        rfSelectedWhileHidden,
        rfHiddenByHideRows,
        KindCount
    };
    // Where each real row goes in an edit: its new index, or -1 when it left.
    using TRenumbering = std::function<Integer(Integer)>;

    TRowFlags() = default;
    TRowFlags(const TRowFlags&) = delete;
    TRowFlags& operator=(const TRowFlags&) = delete;

    // What a renumbering did: rows only left (every other row keeping its
    // order), rows only came in at From (every row from From on moving along
    // by their count), or anything else.
    enum class TRenumberKind { Removal, Insertion, Reorder };
    // Told every renumbering, so that other state kept by real row (the
    // selected cells, the node rows) goes the way the rows go; the rows
    // before From keep their places, and so do the rows from Past on in a
    // reorder (Past is past every row for an insertion or a removal). Of a
    // reorder Moving lists the rows that change their order (ascending),
    // every other row keeping its order; none listed: any row may.
    using TRenumberHandler = std::function<void(Integer From, Integer Past, TRenumberKind Kind,
                                                const TRenumbering&, const std::vector<Integer>& Moving)>;
    void SetOnRenumber(TRenumberHandler Handler) { FOnRenumber = std::move(Handler); }
    // Another cell selection kept by real row (the selected cells): every
    // edit of the rows renumbers it as the selection order, by the edit's own
    // kind, so that a row put in or taken out costs what it moves.
    void FollowedBy(TCellSelection& Cells) { FFollowers.push_back(&Cells); }
    // A number kept per real row elsewhere (the filter level of a suppressed
    // row): every edit of the rows carries it along as it carries the flags,
    // so that a row put in or taken out moves one chunk of it.
    void FollowedBy(TChunkedVector<Integer>& Values) { FValueFollowers.push_back(&Values); }

    bool Get(TKind Kind, Integer Real) const {
        const auto& Flags = FFlags[Kind];
        return Real >= 0 && size_t(Real) < Flags.Size() && Flags.Get(size_t(Real)) != 0;
    }
    // How many rows the list of the kind holds an entry for (none past the
    // last row ever flagged).
    size_t Held(TKind Kind) const { return FFlags[Kind].Size(); }
    // Answers whether the row's state changed. A newly selected row joins the
    // selection order when Listed.
    bool Set(TKind Kind, Integer Real, bool Value, bool Listed = true);
    // The rows carrying the flag, among the first Limit rows: the count kept
    // by every edit, less the flags at or past Limit (normally none).
    Integer Count(TKind Kind, Integer Limit) const;
    // The rows carrying the flag, ascending.
    std::vector<Integer> Rows(TKind Kind) const;
    // The first row from Real on that does not carry the flag. A run of rows
    // carrying it is walked once: the run found is kept until a row in it
    // loses the flag or the rows are renumbered.
    Integer FirstWithout(TKind Kind, Integer Real) const;
    void Clear(TKind Kind);
    // The flag leaves the listed rows (ascending).
    void Reset(TKind Kind, const std::vector<Integer>& Reals);
    // Two rows change places with their flags.
    void Swap(Integer Real1, Integer Real2);
    // The selected rows that joined the order, in the order they were
    // selected: how many, and the one at Index (EListError outside).
    Integer SelectionCount() const;
    Integer SelectedInOrder(Integer Index) const;

    // ---- Edits of the real row space ----
    // Count new rows without flags at Real.
    void Insert(Integer Real, Integer Count);
    // One new row without flags before each row of Before (ascending, a row
    // listed as often as rows go in before it), in one pass.
    void InsertBefore(const std::vector<Integer>& Before);
    // The listed rows (ascending, each once) go with their flags.
    void Remove(const std::vector<Integer>& Reals);
    // The listed rows (ascending) leave their places and stand together from
    // NewStart on, NewStart counted after they left.
    void Move(const std::vector<Integer>& Reals, Integer NewStart);
    // Position Positions[i] (ascending) takes the row that stood at
    // Positions[Order[i]]; Order is a permutation of 0 .. size - 1.
    void Permute(const std::vector<Integer>& Positions, const std::vector<Integer>& Order);

private:
    // The selection order, its followers and the listener follow a
    // renumbering from From on (the flags below it stay, and in a reorder
    // those from Past on).
    template <class F>
    void RenumberOrder(Integer From, Integer Past, TRenumberKind Kind, F NewIndex,
                       const std::vector<Integer>& Moving);
    // The selection order and the followers take one edit.
    template <class TEdit>
    void EditSelections(const TEdit& Edit) {
        Edit(FSelectionOrder);
        for (TCellSelection* Cells : FFollowers)
            Edit(*Cells);
    }
    // The listener hears of a renumbering from From on (up to Past - 1 in
    // a reorder).
    template <class F>
    void TellRenumbered(Integer From, Integer Past, TRenumberKind Kind, F NewIndex,
                        const std::vector<Integer>& Moving = {});

    // Per kind: every row from Start to End - 1 carries the flag.
    struct TFlaggedRun {
        Integer Start = 0, End = 0;
    };
    // Edit(store) over every store kept by real row: the flags of each kind
    // and the numbers that follow them.
    template <class TEdit>
    void EditStores(const TEdit& Edit) {
        for (auto& Flags : FFlags)
            Edit(Flags);
        for (TChunkedVector<Integer>* Values : FValueFollowers)
            Edit(*Values);
    }
    void ForgetFlaggedRuns() const {
        for (TFlaggedRun& Run : FFlaggedRuns)
            Run = {};
    }

    TRenumberHandler FOnRenumber;
    // Per kind, a byte per row (none past the last row ever flagged), in
    // chunks: a row put in or taken out near the top moves one chunk.
    TChunkedVector<uint8_t> FFlags[KindCount];
    // Per kind: how many rows carry the flag, kept by every edit so that
    // counting them costs no pass over the rows.
    Integer FCounts[KindCount] = {};
    mutable TFlaggedRun FFlaggedRuns[KindCount];
    // The selection order, each row a cell of column 0: unselecting a row
    // and renumbering the rows touch only the entries of the rows concerned.
    TCellSelection FSelectionOrder;
    std::vector<TCellSelection*> FFollowers;
    std::vector<TChunkedVector<Integer>*> FValueFollowers;
};
