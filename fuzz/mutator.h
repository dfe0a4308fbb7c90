// Seeded mutations of valid inputs for the fuzz tests: the same seed gives the same cases on
// every machine, so a failing case is reproduced by its seed and number alone.
//
// A case is a valid input changed by one to eight mutations: a byte flipped or set to a boundary
// value, bytes inserted, deleted or repeated, the input cut short, a little- or big-endian 16- or
// 32-bit field set to a boundary value, a run of digits replaced by a boundary number, or a word
// of the input's own vocabulary (separators, account numbers, dates) spliced in.
#pragma once

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

namespace zelto::fuzz {

// The seed of every fuzz test; change it to explore new cases, and give it in a failure report.
constexpr unsigned fuzzSeed = 20261218;

// What a failing case reports, so that it can be run again.
inline std::string caseName(unsigned seed, int n)
{
    return "seed " + std::to_string(seed) + " case " + std::to_string(n);
}

class Mutator {
public:
    explicit Mutator(unsigned seed, QList<QByteArray> words = {})
        : random_(seed), words_(std::move(words))
    {}

    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QByteArray mutate(QByteArray b)
    {
        const int steps = 1 + below(8);
        for (int i = 0; i < steps; ++i)
            step(b);
        return b;
    }

    // Mutations only within [from, to) of the input, the rest kept: for a file whose damage is
    // to be searched in one part (a table's header).
    QByteArray mutateWithin(QByteArray b, int from, int to)
    {
        to = std::min<int>(to, int(b.size()));
        if (to <= from)
            return mutate(b);
        QByteArray part = b.mid(from, to - from);
        const int steps = 1 + below(4);
        for (int i = 0; i < steps; ++i)
            overwrite(part);
        return b.replace(from, to - from, part);
    }

private:
    static constexpr quint32 boundaries[] = {
        0, 1, 0x7f, 0x80, 0xff, 0x7fff, 0x8000, 0xffff, 0x7fffffff, 0x80000000u, 0xffffffffu};

    quint32 boundary() { return boundaries[below(int(std::size(boundaries)))]; }

    // Changes bytes in place without changing the length.
    void overwrite(QByteArray &b)
    {
        if (b.isEmpty())
            return;
        const int at = below(int(b.size()));
        switch (below(4)) {
        case 0:
            b[at] = char(uchar(b[at]) ^ (1u << below(8)));
            break;
        case 1:
            b[at] = char(boundary());
            break;
        case 2:
        case 3: {
            const int width = below(2) ? 2 : 4;
            if (at + width > b.size())
                break;
            const quint32 v = boundary();
            for (int i = 0; i < width; ++i) {
                const int shift = 8 * (below(2) ? i : width - 1 - i);
                b[at + i] = char((v >> shift) & 0xff);
            }
            break;
        }
        }
    }

    void step(QByteArray &b)
    {
        const int at = b.isEmpty() ? 0 : below(int(b.size()) + 1);
        switch (below(8)) {
        case 0:
        case 1:
            overwrite(b);
            break;
        case 2:
            b.insert(at, QByteArray(1 + below(4), char(below(256))));
            break;
        case 3:
            b.remove(at, 1 + below(16));
            break;
        case 4:
            b.insert(at, b.mid(below(int(b.size()) + 1), 1 + below(64)));
            break;
        case 5:
            if (below(4) == 0)
                b.truncate(at);
            else
                overwrite(b);
            break;
        case 6: {
            // A run of digits becomes a boundary number.
            qsizetype start = at;
            while (start < b.size() && !std::isdigit(uchar(b[start])))
                ++start;
            qsizetype end = start;
            while (end < b.size() && std::isdigit(uchar(b[end])))
                ++end;
            if (end > start)
                b.replace(start, end - start,
                          below(2) ? QByteArray::number(qint64(boundary()) * (below(2) ? 1 : -1))
                                   : QByteArray(1 + below(40), '9'));
            break;
        }
        case 7:
            if (!words_.isEmpty())
                b.insert(at, words_[below(int(words_.size()))]);
            break;
        }
    }

    std::mt19937 random_;
    QList<QByteArray> words_;
};

} // namespace zelto::fuzz
