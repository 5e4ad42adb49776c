// The standard MIDI file reader: chunks, variable-length deltas, running status and the tempo map.
#include "mm/midi_file.h"
#include <algorithm>

namespace mm {

namespace {

// Longer songs than this are taken for a broken file.
constexpr double longest_song_us = 6.0 * 3600 * 1e6;
constexpr uint32_t default_tempo = 500000;

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    bool at_end() const { return m_position >= m_bytes.size(); }
    size_t left() const { return m_bytes.size() - m_position; }
    std::optional<uint8_t> byte()
    {
        if (at_end())
            return std::nullopt;
        return m_bytes[m_position++];
    }
    std::optional<uint32_t> big_endian(int size)
    {
        if (left() < size_t(size))
            return std::nullopt;
        uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | m_bytes[m_position++];
        return value;
    }
    // A variable-length quantity: at most four bytes of seven bits each.
    std::optional<uint32_t> quantity()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            auto b = byte();
            if (!b)
                return std::nullopt;
            value = value << 7 | (*b & 0x7F);
            if (!(*b & 0x80))
                return value;
        }
        return std::nullopt;
    }
    std::optional<std::span<const uint8_t>> take(size_t size)
    {
        if (left() < size)
            return std::nullopt;
        auto part = m_bytes.subspan(m_position, size);
        m_position += size;
        return part;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_position { 0 };
};

struct TrackEvent {
    uint64_t tick { 0 };
    uint32_t order { 0 };
    bool tempo { false };
    uint32_t tempo_us { 0 };
    uint8_t status { 0 };
    uint8_t data1 { 0 };
    uint8_t data2 { 0 };
};

int data_length(uint8_t status)
{
    uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one track; appends its events and returns the tick of its end, or nullopt when it is broken.
std::optional<uint64_t> read_track(std::span<const uint8_t> bytes, std::vector<TrackEvent>& out, uint32_t& order)
{
    Reader r(bytes);
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!r.at_end()) {
        auto delta = r.quantity();
        if (!delta)
            return std::nullopt;
        tick += *delta;
        auto first = r.byte();
        if (!first)
            return std::nullopt;
        uint8_t status = *first;
        if (status == 0xFF) {
            auto type = r.byte();
            auto length = type ? r.quantity() : std::nullopt;
            auto data = length ? r.take(*length) : std::nullopt;
            if (!data)
                return std::nullopt;
            if (*type == 0x2F)
                return tick;
            if (*type == 0x51 && data->size() == 3) {
                uint32_t tempo = uint32_t((*data)[0]) << 16 | uint32_t((*data)[1]) << 8 | (*data)[2];
                out.push_back({ .tick = tick, .order = order++, .tempo = true, .tempo_us = tempo ? tempo : default_tempo });
            }
            // Running status is not kept across meta events, as the file format says.
            running = 0;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            auto length = r.quantity();
            if (!length || !r.take(*length))
                return std::nullopt;
            running = 0;
            continue;
        }
        if (status >= 0xF0)
            return std::nullopt;
        uint8_t data[2] {};
        int have = 0;
        if (status < 0x80) {
            if (!running)
                return std::nullopt;
            data[have++] = status;
            status = running;
        }
        running = status;
        while (have < data_length(status)) {
            auto b = r.byte();
            if (!b || *b >= 0x80)
                return std::nullopt;
            data[have++] = *b;
        }
        out.push_back({ .tick = tick, .order = order++, .status = status, .data1 = data[0], .data2 = data[1] });
    }
    // A track without its end-of-track event ends with its data.
    return tick;
}

}

std::optional<MidiFile> parse_midi_file(std::span<const uint8_t> bytes)
{
    Reader r(bytes);
    auto id = r.big_endian(4);
    auto header_length = r.big_endian(4);
    if (!id || *id != 0x4D546864 /* MThd */ || !header_length || *header_length < 6)
        return std::nullopt;
    auto header = r.take(*header_length);
    if (!header)
        return std::nullopt;
    Reader h(*header);
    uint32_t format = *h.big_endian(2);
    uint32_t track_count = *h.big_endian(2);
    uint32_t division = *h.big_endian(2);
    if (format > 1 || track_count == 0 || (format == 0 && track_count != 1) || division == 0)
        return std::nullopt;

    double us_per_tick_at_tempo_1; // microseconds per tick for a tempo of one microsecond per quarter
    bool smpte = division & 0x8000;
    double smpte_us_per_tick = 0;
    if (smpte) {
        int frames_per_second = -int8_t(division >> 8);
        int ticks_per_frame = division & 0xFF;
        if (frames_per_second <= 0 || ticks_per_frame == 0)
            return std::nullopt;
        smpte_us_per_tick = 1e6 / (double(frames_per_second) * ticks_per_frame);
        us_per_tick_at_tempo_1 = 0;
    } else {
        us_per_tick_at_tempo_1 = 1.0 / double(division);
    }

    std::vector<TrackEvent> events;
    uint32_t order = 0;
    uint32_t tracks_read = 0;
    uint64_t last_tick = 0;
    while (tracks_read < track_count && !r.at_end()) {
        auto chunk = r.big_endian(4);
        auto length = r.big_endian(4);
        if (!chunk || !length)
            return std::nullopt;
        auto body = r.take(*length);
        if (!body)
            return std::nullopt;
        if (*chunk != 0x4D54726B /* MTrk */)
            continue; // unknown chunks are skipped, as the format asks
        auto end = read_track(*body, events, order);
        if (!end)
            return std::nullopt;
        last_tick = std::max(last_tick, *end);
        ++tracks_read;
    }
    if (tracks_read == 0)
        return std::nullopt;

    // Merge the tracks by tick; within a tick, file order (track 0, the tempo track, first).
    std::stable_sort(events.begin(), events.end(), [](const TrackEvent& a, const TrackEvent& b) { return a.tick < b.tick; });

    MidiFile file;
    file.format = int(format);
    file.tracks = int(tracks_read);
    file.events.reserve(events.size());
    uint64_t segment_tick = 0;
    double segment_us = 0;
    double us_per_tick = smpte ? smpte_us_per_tick : us_per_tick_at_tempo_1 * default_tempo;
    auto time_of = [&](uint64_t tick) { return segment_us + double(tick - segment_tick) * us_per_tick; };
    for (const auto& e : events) {
        double time = time_of(e.tick);
        if (time > longest_song_us)
            return std::nullopt;
        if (e.tempo) {
            segment_us = time;
            segment_tick = e.tick;
            if (!smpte)
                us_per_tick = us_per_tick_at_tempo_1 * e.tempo_us;
            continue;
        }
        file.events.push_back({ uint64_t(time + 0.5), e.status, e.data1, e.data2 });
    }
    double length = time_of(std::max(last_tick, segment_tick));
    if (length > longest_song_us)
        return std::nullopt;
    file.length_us = uint64_t(length + 0.5);
    return file;
}

}
