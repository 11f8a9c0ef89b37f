// The program's sounds, synthesised: soft clicks and taps for the cards, bell tones for the
// events, riffles for shuffling. 16-bit mono PCM WAVE at 22050 Hz.

#include "painter.h"

#include <QtEndian>
#include <cmath>

namespace painter {
namespace {

// Makes each sound by adding layers to a silent buffer and then packing it as a WAVE file.
// synthesizeSound picks a recipe by name and creates a Track of fixed length; tone, noise, thump
// and riffle add to the samples, so overlapping layers mix, and wave comes last, scaling the
// result and writing header and data. Because of that scaling the gains only set the balance
// between the layers of one sound, while the number given to wave sets its loudness.
constexpr int kRate = 22050;

struct Track {
    // May go beyond -1 to 1 while layers are being added; wave brings the values into range.
    std::vector<double> s;

    // The fraction is dropped, so 0.05 seconds give 1102 samples. The length stays fixed
    // afterwards.
    explicit Track(double seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0) {}
    std::size_t at(double t) const { return static_cast<std::size_t>(t * kRate); }

    // A bell-like tone: a few partials under an exponential decay, with a short attack.
    void tone(double start, double freq, double length, double gain, double decay = 6.0)
    {
        const std::size_t b = at(start), n = at(length);
        // Whatever would run past the end of the track is left out; the buffer does not grow.
        for (std::size_t i = 0; i < n && b + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Three factors: a rise over the first 4 ms, the decay, and a fall to zero over the
            // last 10 ms. The rise and the fall prevent a click where the tone begins and ends.
            // With decay 6 the tone is down to about 5 percent after half a second.
            const double env =
                std::min(1.0, t / 0.004) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
            const double w = 2 * M_PI * freq * t;
            // The octave fades faster than the other two partials, so the tone starts bright and
            // turns softer.
            s[b + i] += gain * env *
                        (std::sin(w) + 0.35 * std::sin(2 * w) * std::exp(-4 * t) + 0.12 * std::sin(3 * w));
        }
    }

    // Filtered noise under a fast-attack envelope: a click, a tap or a swish. cutoff in Hz.
    void noise(double start, double length, double gain, double cutoff, std::uint32_t seed,
               double decay = 40.0)
    {
        Noise n(seed);
        // The weight of a one-pole low-pass filter: each step moves low by this share towards the
        // new random value. A cutoff of 2200 Hz gives about 0.47 and 5000 Hz about 0.76, so a
        // higher cutoff follows the noise more closely and sounds sharper.
        const double a = 1.0 - std::exp(-2 * M_PI * cutoff / kRate);
        double low = 0.0;
        const std::size_t b = at(start), len = at(length);
        for (std::size_t i = 0; i < len && b + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            low += a * (n.signedUnit() - low);
            const double env =
                std::min(1.0, t / 0.002) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.005);
            s[b + i] += gain * env * low;
        }
    }

    // A low thump under a tap.
    void thump(double start, double freq, double length, double gain)
    {
        const std::size_t b = at(start), n = at(length);
        for (std::size_t i = 0; i < n && b + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The pitch starts at 1.6 times freq and settles quickly: 140 begins at 224 Hz. This
            // drop makes it sound like a knock rather than a note.
            const double f = freq * (1.0 + 0.6 * std::exp(-40 * t));
            s[b + i] +=
                gain * std::exp(-30 * t) * std::min(1.0, (length - t) / 0.005) * std::sin(2 * M_PI * f * t);
        }
    }

    // Many card edges passing a thumb; fades in and out so that a loop has no click at its seam.
    void riffle(double start, double length, double rate, double gain, double cutoff, std::uint32_t seed)
    {
        Noise n(seed);
        // The gaps vary between 0.6 and 1.4 times 1 / rate; at rate 70 that is about 9 to 20 ms.
        // The last tap starts more than 30 ms before the end and lasts 18 ms, so the end stays
        // silent.
        for (double t = 0.01; t < length - 0.03; t += (0.6 + 0.8 * n.uniform()) / rate)
            noise(start + t, 0.018, gain * (0.6 + 0.4 * n.uniform()), cutoff, n.next(), 180);
    }

    QByteArray wave(double peak = 0.7) const
    {
        // Starts slightly above zero so that a silent track does not cause a division by zero.
        double top = 1e-9;
        for (double v : s)
            top = std::max(top, std::abs(v));
        QByteArray out;
        const auto u32 = [&out](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            out.append(b, 4);
        };
        const auto u16 = [&out](quint16 v) {
            char b[2];
            qToLittleEndian(v, b);
            out.append(b, 2);
        };
        const quint32 dataBytes = static_cast<quint32>(s.size() * 2);
        out.append("RIFF", 4);
        // The RIFF size leaves out the first 8 bytes of the file. For 1102 samples the data takes
        // 2204 bytes, this field holds 2240 and the file has 2248 bytes.
        u32(36 + dataBytes);
        out.append("WAVEfmt ", 8);
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(kRate);
        // Bytes per second, then bytes per sample frame and bits per sample. They follow from
        // 16-bit mono and must change together with the two-byte samples written below.
        u32(kRate * 2);
        u16(2);
        u16(16);
        out.append("data", 4);
        u32(dataBytes);
        for (double v : s) {
            // Dividing by top makes the loudest sample exactly peak: with 0.7 it becomes 22937.
            // The clamp matters only if a peak above 1 is asked for.
            const long q = std::lround(v / top * peak * 32767.0);
            u16(static_cast<quint16>(static_cast<qint16>(std::clamp(q, -32767L, 32767L))));
        }
        return out;
    }
};

// Note frequencies of the equal-tempered scale, A4 = 440 Hz.
double note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
// Semitones above A4, so adding 12 goes up an octave: C5 is about 523 Hz, and A5 + 12 gives 1760
// Hz.
constexpr int C5 = 3, E5 = 7, G5 = 10, C6 = 15, A5 = 12, D5 = 5, F5 = 8, E6 = 19, G6 = 22;

} // namespace

// Names are compared with their case, and an unknown one throws, so a new wave entry in the
// manifest needs a recipe here. Fixed seeds make the noise repeatable from run to run.
QByteArray synthesizeSound(const ManifestEntry& e)
{
    const QString n = e.name;
    if (n == QLatin1String("Splash")) {
        Track t(1.3);
        // A rising chord: the notes enter 0.12 seconds apart, each shortened by its delay, so that
        // they end together with the track.
        const int notes[] = {C5, E5, G5, C6};
        for (int i = 0; i < 4; ++i)
            t.tone(i * 0.12, note(notes[i]), 1.3 - i * 0.12, 1.0, 3.0);
        return t.wave(0.6);
    }
    if (n == QLatin1String("About")) {
        Track t(0.7);
        t.tone(0.0, note(G5), 0.7, 1.0, 5.0);
        t.tone(0.14, note(C6), 0.56, 0.9, 5.0);
        return t.wave(0.55);
    }
    if (n == QLatin1String("New")) {
        // Played while the program waits: short.
        Track t(0.28);
        t.riffle(0.0, 0.28, 70, 1.0, 3500, 45);
        return t.wave(0.6);
    }
    if (n == QLatin1String("Won")) {
        Track t(1.6);
        const int notes[] = {C5, E5, G5, C6, E6, G6};
        for (int i = 0; i < 6; ++i)
            t.tone(i * 0.1, note(notes[i]), 1.6 - i * 0.1, 1.0 - i * 0.05, 2.6);
        // A low C joins with the last stretch of the run, from 0.6 seconds to the end, and gives
        // the chord a base.
        t.tone(0.6, note(C5), 1.0, 0.6, 2.0);
        return t.wave(0.65);
    }
    if (n == QLatin1String("card_up")) {
        Track t(0.05);
        t.noise(0.0, 0.05, 1.0, 5000, 11, 90);
        return t.wave(0.45);
    }
    if (n == QLatin1String("card_down")) {
        Track t(0.08);
        t.noise(0.0, 0.08, 1.0, 2200, 12, 60);
        t.thump(0.0, 140, 0.08, 0.5);
        return t.wave(0.55);
    }
    if (n == QLatin1String("Face_up")) {
        Track t(0.11);
        // Four taps 18 ms apart, each 40 ms long, so they overlap. They grow quieter, from 1.0 to
        // 0.55, and brighter, from 2500 to 5200 Hz. Each has its own seed, so they are not copies
        // of one another.
        for (int i = 0; i < 4; ++i)
            t.noise(i * 0.018, 0.04, 1.0 - i * 0.15, 2500 + i * 900, 13 + static_cast<std::uint32_t>(i), 70);
        return t.wave(0.5);
    }
    if (n == QLatin1String("Stock")) {
        Track t(0.09);
        t.noise(0.0, 0.03, 1.0, 6000, 14, 120);
        t.noise(0.02, 0.07, 0.7, 2000, 15, 50);
        return t.wave(0.55);
    }
    if (n == QLatin1String("Foundation")) {
        Track t(0.25);
        t.noise(0.0, 0.04, 0.6, 2500, 16, 70);
        // The bell enters 10 ms after the tap, so the card is heard first.
        t.tone(0.01, note(E6), 0.24, 0.7, 14.0);
        return t.wave(0.55);
    }
    if (n == QLatin1String("Eddy")) {
        Track t(0.32);
        t.tone(0.0, note(A5 + 12), 0.32, 0.7, 10.0);
        t.tone(0.09, note(E6), 0.23, 0.7, 10.0);
        return t.wave(0.55);
    }
    if (n == QLatin1String("Tableau")) {
        Track t(0.09);
        t.noise(0.0, 0.09, 1.0, 1800, 17, 55);
        t.thump(0.0, 200, 0.07, 0.35);
        return t.wave(0.5);
    }
    if (n == QLatin1String("Autoplay")) {
        Track t(0.12);
        t.tone(0.0, note(C6 + 7), 0.12, 0.8, 25.0);
        t.noise(0.0, 0.04, 0.4, 4000, 18, 80);
        return t.wave(0.45);
    }
    if (n == QLatin1String("Pairing")) {
        Track t(0.26);
        // Two notes, D and then F an octave above the named ones. The second enters at 0.09
        // seconds, before the first ends at 0.13, which ties them together.
        t.tone(0.0, note(D5 + 12), 0.13, 0.8, 18.0);
        t.tone(0.09, note(F5 + 12), 0.17, 0.8, 16.0);
        return t.wave(0.5);
    }
    if (n == QLatin1String("Shuffle")) {
        Track t(0.64);
        t.riffle(0.0, 0.64, 55, 1.0, 3000, 19);
        return t.wave(0.55);
    }
    if (n == QLatin1String("Redeal")) {
        Track t(0.5);
        t.riffle(0.0, 0.5, 40, 1.0, 1800, 20);
        return t.wave(0.5);
    }
    if (n == QLatin1String("Red_no_a")) {
        // Played while the program waits: short.
        Track t(0.2);
        // The slow decay of 14 leaves about 6 percent at the end, so the noise is a swish under
        // the riffle rather than a tap.
        t.noise(0.0, 0.2, 1.0, 1500, 21, 14);
        t.riffle(0.0, 0.2, 60, 0.6, 3500, 22);
        return t.wave(0.5);
    }
    throw PaintError("no sound " + n.toStdString());
}

} // namespace painter
