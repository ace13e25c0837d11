// A small, fast, seedable random stream (xoshiro256**, state filled by splitmix64) so that every
// chunk of deals has its own reproducible sequence whatever thread runs it.
#pragma once

#include <cstdint>

// splitmix64's output function: a bijective mix of 64 bits.
inline std::uint64_t MixBits(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class CRandomStream
{
public:
    explicit CRandomStream(std::uint64_t nSeed)
    {
        for (std::uint64_t& s : m_nState) {
            nSeed += 0x9E3779B97F4A7C15ull;
            s = MixBits(nSeed);
        }
    }

    std::uint64_t Next()
    {
        const std::uint64_t nResult = Rotl(m_nState[1] * 5, 7) * 9;
        const std::uint64_t t = m_nState[1] << 17;
        m_nState[2] ^= m_nState[0];
        m_nState[3] ^= m_nState[1];
        m_nState[1] ^= m_nState[2];
        m_nState[0] ^= m_nState[3];
        m_nState[2] ^= t;
        m_nState[3] = Rotl(m_nState[3], 45);
        return nResult;
    }

    // Uniform in 0..nBound-1 without bias: multiply-shift, rejecting the few low products that
    // would favour some results (Lemire's method).
    std::uint32_t Below(std::uint32_t nBound)
    {
        std::uint64_t nProduct = (Next() >> 32) * nBound;
        if (static_cast<std::uint32_t>(nProduct) < nBound) {
            const std::uint32_t nThreshold = (0u - nBound) % nBound;
            while (static_cast<std::uint32_t>(nProduct) < nThreshold)
                nProduct = (Next() >> 32) * nBound;
        }
        return static_cast<std::uint32_t>(nProduct >> 32);
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t m_nState[4] = {};
};
