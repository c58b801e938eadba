// The running totals over chunk sizes against a plain list of sizes, through
// random appends, growths, shrinks and rebuilds (empty chunks among them).

#include "rtl/ChunkStarts.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

TEST(ChunkStartsTest, AgreesWithAPlainListOfSizes) {
    for (const unsigned Seed : {1u, 2u, 3u}) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        TChunkStarts Starts;
        std::vector<Integer> Sizes;
        for (int Step = 0; Step < 600; ++Step) {
            switch (Pick(0, 5)) {
            case 0:
            case 1: {
                const Integer Size = Pick(0, 9);
                Starts.Reserve(Sizes.size() + 1);
                Starts.Append(Size);
                Sizes.push_back(Size);
                break;
            }
            case 2:
            case 3: {
                if (Sizes.empty()) break;
                const size_t Chunk = size_t(Pick(0, Integer(Sizes.size()) - 1));
                // The lowest change empties the chunk and no more: a chunk of 5 moves by -5 to 7,
                // so no size falls below zero.
                const Integer Delta = Pick(-Sizes[Chunk], 7);
                Starts.Add(Chunk, Delta);
                Sizes[Chunk] += Delta;
                break;
            }
            case 4: { // a chunk comes or goes in the middle
                // An empty list has nothing to erase, so it always gains a chunk here.
                if (!Sizes.empty() && Pick(0, 1))
                    Sizes.erase(Sizes.begin() + Pick(0, Integer(Sizes.size()) - 1));
                else
                    Sizes.insert(Sizes.begin() + Pick(0, Integer(Sizes.size())), Pick(0, 9));
                // The rebuild reads the sizes through the callback, so the plain list has to be
                // changed first.
                Starts.Reset(Sizes.size(), [&](size_t c) { return Sizes[c]; });
                break;
            }
            default:
                // Clears in about one of 126 steps, some five times a seed, which leaves the list
                // time to grow long in between.
                if (Pick(0, 20) == 0) {
                    Starts.Clear();
                    Sizes.clear();
                }
            }
            SCOPED_TRACE("seed " + std::to_string(Seed) + ", step " + std::to_string(Step));
            ASSERT_EQ(Starts.Chunks(), Sizes.size());
            ASSERT_EQ(Starts.Total(), std::accumulate(Sizes.begin(), Sizes.end(), 0));
            Integer Start = 0;
            for (size_t c = 0; c < Sizes.size(); ++c) {
                ASSERT_EQ(Starts.Start(c), Start) << c;
                // Sizes 3, 0, 2 give starts 0, 3, 3. Position 3 must be found in chunk 2, since
                // the empty chunk 1 holds no position although it starts there too.
                for (Integer p = Start; p < Start + Sizes[c]; ++p)
                    ASSERT_EQ(Starts.Find(p), c) << "position " << p;
                Start += Sizes[c];
            }
            // One past the last chunk is a valid index as well, and its start equals the total.
            ASSERT_EQ(Starts.Start(Sizes.size()), Start);
        }
    }
}
