// The chunked sequence against a plain vector, through random inserts (some
// far larger than a chunk), writes, growths, shrinks, list erasures (with
// indexes outside the sequence among them) and clears, at chunk sizes small
// enough that every edit crosses chunk borders; the walk over the entries
// other than zero finds each of them, at its index.

#include "rtl/ChunkedVector.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

TEST(ChunkedVectorTest, AgreesWithAPlainVector) {
    // Each pair of chunk size and seed starts from empty sequences and compares them in full after
    // every step, so a failure shows at the step that caused it.
    for (const size_t ChunkSize : {size_t(1), size_t(3), size_t(8)})
        for (unsigned Seed = 1; Seed <= 60; ++Seed) {
            SCOPED_TRACE("chunk size " + std::to_string(ChunkSize) + ", seed " + std::to_string(Seed));
            std::mt19937 Random(Seed);
            auto Pick = [&](Integer Lo, Integer Hi) {
                return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
            };
            TChunkedVector<uint8_t> Chunked(ChunkSize);
            std::vector<uint8_t> Plain;
            for (int Step = 0; Step < 250; ++Step) {
                const Integer Size = Integer(Plain.size());
                switch (Pick(0, 9)) {
                case 0:
                case 1: {
                    const Integer At = Pick(0, Size);
                    // One insert in ten brings 20 to 80 entries, which even at chunk size 8 cannot
                    // fit in one chunk; the others bring at most five, or none.
                    const Integer Count = Pick(0, 9) == 0 ? Pick(20, 80) : Pick(0, 5);
                    Chunked.Insert(size_t(At), size_t(Count));
                    // Inserted entries have no value given and must read as zero, as must those a
                    // growth adds.
                    Plain.insert(Plain.begin() + At, size_t(Count), 0);
                    break;
                }
                case 2:
                case 3:
                case 4:
                    for (int i = 0; i < 4 && Size > 0; ++i) {
                        const Integer At = Pick(0, Size - 1);
                        // At least a third of the writes store zero, so entries set earlier return
                        // to zero and must drop out of the walk.
                        const auto Value = uint8_t(Pick(0, 2) == 0 ? 0 : Pick(1, 255));
                        Chunked.Set(size_t(At), Value);
                        Plain[size_t(At)] = Value;
                    }
                    break;
                case 5: {
                    const Integer Count = Pick(0, Size + 10);
                    Chunked.Resize(size_t(Count));
                    Plain.resize(size_t(Count), 0);
                    break;
                }
                case 6:
                case 7: {
                    std::vector<Integer> Indexes;
                    // The indexes ascend without repeats, from -2 to two past the end; those
                    // outside the sequence must be ignored.
                    for (Integer i = -2; i < Size + 3; ++i)
                        if (Pick(0, 3) == 0) Indexes.push_back(i);
                    Chunked.EraseList(Indexes);
                    // The plain vector erases from the back, because each erasure shifts what
                    // follows: taking 1 and 3 from the front would remove the entries first at 1
                    // and 4.
                    for (auto It = Indexes.rbegin(); It != Indexes.rend(); ++It)
                        if (*It >= 0 && *It < Size) Plain.erase(Plain.begin() + *It);
                    break;
                }
                case 8:
                    // About one step in a hundred clears, so most edits meet a filled sequence.
                    if (Pick(0, 9) == 0) {
                        Chunked.Clear();
                        Plain.clear();
                    }
                    break;
                default:
                    break;
                }
                ASSERT_EQ(Chunked.Size(), Plain.size()) << "step " << Step;
                for (size_t i = 0; i < Plain.size(); ++i)
                    ASSERT_EQ(Chunked.Get(i), Plain[i]) << "step " << Step << ", index " << i;
                // The start may be the size itself or one more, where the walk must visit nothing.
                const size_t From = size_t(Pick(0, Integer(Plain.size()) + 1));
                std::vector<std::pair<size_t, uint8_t>> Walked, Expected;
                Chunked.ForEachSet(From,
                                   [&](size_t Index, uint8_t Value) { Walked.emplace_back(Index, Value); });
                for (size_t i = From; i < Plain.size(); ++i)
                    if (Plain[i] != 0) Expected.emplace_back(i, Plain[i]);
                // Comparing the pairs in sequence also checks that the walk goes in ascending
                // order and visits no entry twice.
                ASSERT_EQ(Walked, Expected) << "step " << Step << ", from " << From;
            }
        }
}
