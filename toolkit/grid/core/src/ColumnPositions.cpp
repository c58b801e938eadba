#include "grid/ColumnPositions.h"

#include <algorithm>

Integer TColumnPositions::PositionOf(const TIntList& Order, Integer Limit, Integer Column) const {
    const Integer Entries = std::min(Order.Count(), Limit);
    // Only columns 0 .. Limit - 1 are mapped; any other number is looked up
    // in the list itself.
    if (Column < 0 || Column >= Limit) {
        for (Integer i = 0; i < Entries; ++i)
            if (Order.Items(i) == Column) return i;
        return -1;
    }
    if (FOrder != &Order || FRevision != Order.Revision() || FLimit != Limit) {
        FPositions.assign(size_t(Limit), -1);
        for (Integer i = Entries - 1; i >= 0; --i) {
            const Integer Entry = Order.Items(i);
            if (Entry >= 0 && Entry < Limit) FPositions[size_t(Entry)] = i;
        }
        FOrder = &Order;
        FRevision = Order.Revision();
        FLimit = Limit;
    }
    return FPositions[size_t(Column)];
}
