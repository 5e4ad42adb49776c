// The monkey's scripts, runs and delta debugging.
#include "monkey.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace brimble::monkey {

namespace {

// splitmix64: the same numbers from the same seed on every machine and compiler.
class Random {
public:
    explicit Random(uint64_t seed)
        : m_state(seed)
    {
    }
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t m_state;
};

uint64_t name_hash(const char* name)
{
    uint64_t h = 1469598103934665603ull;
    for (; *name; ++name)
        h = (h ^ uint8_t(*name)) * 1099511628211ull;
    return h;
}

constexpr int sc_size = 0xF000, sc_move = 0xF010, sc_minimize = 0xF020, sc_maximize = 0xF030, sc_close = 0xF060,
              sc_restore = 0xF120;

const char* const key_names[] = { "up", "down", "left", "right", "return", "escape", "space", "tab", "backspace",
    "delete", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12" };

const char* const open_paths[] = { "missing.bmp", "s0.bmp", "brimble.mid", "numres.dll", ".", "../nowhere/page.bmp",
    "p q.bmp" };

struct Point {
    int x, y;
};

class Generator {
public:
    Generator(const Program& program, uint64_t seed)
        : m_program(program)
        , m_random(seed ^ name_hash(program.name))
    {
    }

    std::string step()
    {
        struct Kind {
            int weight;
            std::string (Generator::*make)();
        };
        const Kind kinds[] = {
            { 26, &Generator::click }, { 5, &Generator::double_click }, { m_program.drag_weight, &Generator::drag },
            { 12, &Generator::key }, { 4, &Generator::type }, { 14, &Generator::wait },
            { 3, &Generator::minimize }, { 4, &Generator::restore }, { 3, &Generator::deactivate },
            { 4, &Generator::activate }, { 7, &Generator::system_menu }, { 7, &Generator::dialog },
            { 1, &Generator::open_file }, { 2, &Generator::print_dialog },
        };
        int total = 0;
        for (const Kind& kind : kinds)
            total += kind.weight;
        int pick = m_random.below(total);
        for (const Kind& kind : kinds) {
            if (pick < kind.weight)
                return (this->*kind.make)();
            pick -= kind.weight;
        }
        return wait();
    }

private:
    // Mostly inside the window, sometimes on a control, now and then outside the window.
    Point point()
    {
        if (!m_program.spots.empty() && m_random.chance(m_program.spot_share)) {
            int total = 0;
            for (const Spot& spot : m_program.spots)
                total += spot.weight;
            int pick = m_random.below(total);
            for (const Spot& spot : m_program.spots) {
                if (pick < spot.weight)
                    return { spot.x + m_random.between(-6, 6), spot.y + m_random.between(-6, 6) };
                pick -= spot.weight;
            }
        }
        if (m_random.chance(8))
            return { m_random.between(-60, 700), m_random.between(-60, 540) };
        return { m_random.below(640), m_random.below(480) };
    }

    static std::string at(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    std::string click() { return "click " + at(point()); }
    std::string double_click() { return "dblclick " + at(point()); }

    Point drop()
    {
        const Spot& spot = m_program.drops[size_t(m_random.below(int(m_program.drops.size())))];
        return { spot.x + m_random.between(-10, 10), spot.y + m_random.between(-10, 10) };
    }

    // Pressed on one place, moved, released on another, which may lie outside the window; where
    // the program has places to drop on, most drags go there.
    std::string drag()
    {
        if (!m_program.drops.empty() && m_random.chance(60)) {
            std::string text = "down " + at(point());
            Point end = drop();
            int moves = m_random.between(1, 12);
            for (int i = 1; i <= moves; i++)
                text += "\nmove " + at({ end.x + (moves - i) * m_random.between(-8, 8), end.y + (moves - i) * m_random.between(-8, 8) });
            return text + "\nup " + at(end);
        }
        std::string text = "down " + at(point());
        int moves = m_random.between(0, 3);
        for (int i = 0; i < moves; i++) {
            text += "\nmove " + at(point());
            if (m_random.chance(30))
                text += "\nwait " + std::to_string(m_random.between(10, 400));
        }
        return text + "\nup " + at(m_random.chance(25) ? Point { m_random.between(-200, 900), m_random.between(-200, 700) }
                                                        : point());
    }

    std::string key()
    {
        std::string name;
        int pick = m_random.below(3);
        if (pick == 0)
            name = std::string(1, char('a' + m_random.below(26)));
        else if (pick == 1)
            name = std::string(1, char('0' + m_random.below(10)));
        else
            name = key_names[m_random.below(int(std::size(key_names)))];
        std::string text = "key " + name;
        if (m_random.chance(6))
            text += " alt";
        if (m_random.chance(6))
            text += " ctrl";
        if (m_random.chance(10))
            text += " shift";
        return text;
    }

    std::string type()
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789 ";
        std::string text;
        int length = m_random.between(1, 8);
        for (int i = 0; i < length; i++)
            text += letters[m_random.below(int(sizeof letters) - 1)];
        // A trailing space would be lost to a reader of the script; keep the text as it reads.
        if (text.back() == ' ')
            text.back() = 'x';
        return "type " + text;
    }

    std::string wait()
    {
        int pick = m_random.below(100);
        int ms = pick < 70 ? m_random.between(0, 1000) : pick < 95 ? m_random.between(1000, 5000)
                                                                   : m_random.between(5000, 60000);
        return "wait " + std::to_string(ms);
    }

    std::string minimize() { return "minimize"; }
    std::string restore() { return "restore"; }
    std::string deactivate() { return "deactivate"; }
    std::string activate() { return "activate"; }

    std::string system_menu()
    {
        // The program's own items most of the time; the standard ones, Close now and then.
        std::vector<int> items;
        for (int item : m_program.menu_items)
            items.insert(items.end(), 6, item);
        items.insert(items.end(), { sc_minimize, sc_minimize, sc_restore, sc_restore, sc_maximize, sc_move, sc_size });
        if (m_random.chance(3))
            return "sysmenu " + std::to_string(sc_close);
        return "sysmenu " + std::to_string(items[size_t(m_random.below(int(items.size())))]);
    }

    std::string dialog()
    {
        if (!m_program.dialog_ids.empty() && m_random.chance(40))
            return "dlg " + std::to_string(m_program.dialog_ids[size_t(m_random.below(int(m_program.dialog_ids.size())))]);
        return "dlg " + std::to_string(m_random.between(1, 2));
    }

    std::string open_file()
    {
        if (m_random.chance(40))
            return "openfile cancel";
        return std::string("openfile ") + open_paths[m_random.below(int(std::size(open_paths)))];
    }

    std::string print_dialog() { return m_random.chance(50) ? "printdlg ok" : "printdlg cancel"; }

    const Program& m_program;
    Random m_random;
};

std::string join(const std::vector<std::string>& steps)
{
    std::string text;
    for (const std::string& step : steps)
        text += step + "\n";
    return text;
}

bool breaks(const Outcome& outcome, const std::string& rule)
{
    return std::any_of(outcome.broken.begin(), outcome.broken.end(),
                       [&](const test::BrokenRule& broken) { return broken.rule == rule; });
}

}

std::vector<std::string> generate(const Program& program, uint64_t seed, int steps)
{
    Generator generator(program, seed);
    std::vector<std::string> out;
    for (int i = 0; i < steps; i++)
        out.push_back(generator.step());
    return out;
}

uint32_t start_tick(const Program& program, uint64_t seed)
{
    Random random(~seed ^ name_hash(program.name));
    return uint32_t(random.next());
}

std::string ending(const Program& program)
{
    // Whatever box is still open is answered, the program is given time to finish what it is
    // doing, and then it is closed as a person would close it.
    std::string answers;
    for (int id : program.dialog_closers)
        answers += "dlg " + std::to_string(id) + "\n";
    answers += "dlg 2\ndlg 1\n";
    // A busy program ignores a Close (the counting activity while its animals fly in, which
    // takes seconds and may follow question after question), so the Close is tried every 2.5 s
    // for a minute; a program still not closed then is one a person could not close either.
    // First the mouse button is let go and Escape pressed twice, as a person ends a drag and
    // closes an open menu (a box's system menu) before reaching for the box's buttons.
    std::string text = "wait 5000\nup -30 -30\nkey escape\nkey escape\n" + answers + answers +
                       "restore\nactivate\nwait 20000\n";
    for (int attempt = 0; attempt < 24; attempt++)
        text += answers + "sysmenu 61536\nwait 2500\n";
    return text;
}

std::string script_text(const std::vector<std::string>& steps, const Program& program)
{
    return join(steps) + "# the ending: boxes answered, then Close\n" + ending(program);
}

Outcome run_steps(const Program& program, const std::vector<std::string>& steps, uint32_t tick0,
                  const Settings& settings)
{
    test::RunOptions options;
    options.program = program.name;
    options.tick0 = tick0;
    options.script = script_text(steps, program);
    options.timeout_seconds = settings.timeout_seconds;
    options.max_log_bytes = 16u << 20;
    Outcome outcome;
    outcome.run = test::run_program(options);
    test::InvariantOptions rules;
    rules.expect_quit = true;
    rules.script_ms = test::script_duration_ms(options.script);
    // Synchronous sounds and busy spells hold the steps back: a few seconds a step at most.
    rules.slack_ms = 60000 + 5000 * uint32_t(steps.size());
    outcome.broken = test::broken_rules(outcome.run, rules);
    return outcome;
}

std::vector<std::string> minimise(const Program& program, std::vector<std::string> steps, uint32_t tick0,
                                  const std::string& rule, const Settings& settings, int* runs)
{
    std::map<std::string, bool> tried;
    auto fails = [&](const std::vector<std::string>& candidate) {
        std::string key = join(candidate);
        auto known = tried.find(key);
        if (known != tried.end())
            return known->second;
        if (runs)
            ++*runs;
        bool result = breaks(run_steps(program, candidate, tick0, settings), rule);
        tried[key] = result;
        return result;
    };
    // Zeller's ddmin: try each of n parts alone, then each complement; refine n when neither fails.
    size_t parts = 2;
    while (steps.size() >= 2) {
        size_t chunk = (steps.size() + parts - 1) / parts;
        bool reduced = false;
        for (size_t start = 0; start < steps.size() && !reduced; start += chunk) {
            std::vector<std::string> part(steps.begin() + long(start),
                                          steps.begin() + long(std::min(steps.size(), start + chunk)));
            if (part.size() < steps.size() && fails(part)) {
                steps = part;
                parts = 2;
                reduced = true;
            }
        }
        for (size_t start = 0; start < steps.size() && !reduced; start += chunk) {
            std::vector<std::string> rest(steps.begin(), steps.begin() + long(start));
            rest.insert(rest.end(), steps.begin() + long(std::min(steps.size(), start + chunk)), steps.end());
            if (fails(rest)) {
                steps = rest;
                parts = std::max<size_t>(parts - 1, 2);
                reduced = true;
            }
        }
        if (reduced)
            continue;
        if (parts >= steps.size())
            break;
        parts = std::min(parts * 2, steps.size());
    }
    // Even no step of its own may do: the ending alone.
    if (steps.size() == 1 && fails({}))
        steps.clear();
    return steps;
}

bool breaks_again(const Program& program, const std::vector<std::string>& steps, uint32_t tick0,
                  const Outcome& outcome, const Settings& settings)
{
    return breaks(run_steps(program, steps, tick0, settings), outcome.broken.front().rule);
}

std::string not_again_report(const Program& program, uint64_t seed, const Outcome& outcome)
{
    std::ostringstream out;
    out << "monkey: " << program.name << " seed " << seed << " broke once, and not when run again:\n";
    for (const test::BrokenRule& broken : outcome.broken)
        out << "  [" << broken.rule << "] " << broken.text << "\n";
    if (!outcome.run.stderr_text.empty())
        out << "  standard error: " << outcome.run.stderr_text.substr(0, 400) << "\n";
    return out.str();
}

std::string failure_report(const Program& program, uint64_t seed, const Outcome& outcome,
                           const std::vector<std::string>& minimal, int runs)
{
    std::ostringstream out;
    out << "monkey: " << program.name << " seed " << seed << " broke:\n";
    for (const test::BrokenRule& broken : outcome.broken)
        out << "  [" << broken.rule << "] " << broken.text << "\n";
    out << "minimised in " << runs << " runs to " << minimal.size() << " steps; the script (run it with the tick count"
           " it names):\n";
    out << "# " << program.name << ", monkey seed " << seed << ", BRIMBLE_TICK0=" << start_tick(program, seed) << ": "
        << outcome.broken.front().text << "\n";
    out << script_text(minimal, program);
    return out.str();
}

}
