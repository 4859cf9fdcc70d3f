/*
 * Turns the command line into an Options value and the text of --services into a ServicesSetup.
 * ParseOptions walks the arguments once, reads numbers through ParseInt and ParseFloat, and passes
 * the services text on to ParseServicesSetup. Both parsers fill a local copy and assign it to the
 * caller's object only at the end, so after a failure out is unchanged and error holds one line.
 * When an option or part is repeated, the later one wins. The usage text is written by hand,
 * beside the parser.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// from_chars takes no leading space or plus sign, and the ptr == end test refuses trailing text,
// so "12x" fails, as does empty text. The bounds lo and hi are inclusive. out can already hold the
// number when the range test fails, so use it only after true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

// from_chars also reads "inf" and "nan", which isfinite refuses. Sign and range are left to the
// callers.
bool ParseFloat(const std::string& text, float& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference can be
// kept. The --device error and the usage text spell out the same names and must change with it.
const std::vector<std::string>& DeviceProfileNames()
{
    static const std::vector<std::string> names{"desktop", "phone", "tablet"};
    return names;
}

// Starts from a default ServicesSetup, so keys that are not named get their defaults rather than
// what out held before.
bool ParseServicesSetup(const std::string& text, ServicesSetup& out, std::string& error)
{
    ServicesSetup setup;
    size_t start = 0;
    // With <=, the empty piece after a trailing comma is still read, and refused as an unknown
    // part; empty text fails the same way. For "signin=ok,init=ok" (17 characters) start goes 0,
    // 10, 18, and 18 ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(start, comma - start);
        start = comma + 1;
        const size_t eq = item.find('=');
        // Without '=' eq is npos, so the whole item becomes the key and the value stays empty: a
        // bare "signin" is then refused by its own branch, with the message that lists its
        // choices.
        const std::string key = item.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
        if (key == "signin") {
            if (value == "ok") setup.signIn = ServicesSetup::SignIn::Succeed;
            else if (value == "fail") setup.signIn = ServicesSetup::SignIn::Fail;
            else if (value == "hang") setup.signIn = ServicesSetup::SignIn::Hang;
            else if (value.rfind("delay:", 0) == 0 && ParseFloat(value.substr(6), setup.signInDelay) && setup.signInDelay >= 0.0f)
                setup.signIn = ServicesSetup::SignIn::Delay;
            else {
                error = "--services: signin must be ok, fail, hang or delay:SECONDS, not '" + value + "'";
                return false;
            }
        } else if (key == "kind") {
            if (value == "mobile") setup.kind = ServicesSetup::Kind::Mobile;
            else if (value == "dummy") setup.kind = ServicesSetup::Kind::Dummy;
            else if (value == "none") setup.kind = ServicesSetup::Kind::None;
            else {
                error = "--services: kind must be mobile, dummy or none, not '" + value + "'";
                return false;
            }
        } else if (key == "report") {
            if (value == "ok") setup.reportFails = false;
            else if (value == "fail") setup.reportFails = true;
            else {
                error = "--services: report must be ok or fail, not '" + value + "'";
                return false;
            }
        } else if (key == "init") {
            if (value == "ok") setup.initFails = false;
            else if (value == "fail") setup.initFails = true;
            else {
                error = "--services: init must be ok or fail, not '" + value + "'";
                return false;
            }
        } else {
            error = "--services: unknown part '" + item + "' (kind=..., signin=..., report=..., init=...)";
            return false;
        }
    }
    out = setup;
    return true;
}

// --help only sets a flag and parsing goes on, so a bad option after it still makes the call fail.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error)
{
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. It is taken even when it starts with dashes: "--scene --headless" names a scene
        // "--headless". An empty or absent value is an error.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = o.headlessForced = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--save-marker-pass") {
            // The pass needs no window, so it sets the same two flags as --headless.
            o.saveMarkerPass = o.headless = o.headlessForced = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            // The upper bound fits an int, so the cast below loses nothing.
            if (!ParseInt(v, 1, 100000000, n)) {
                error = "--frames needs a whole number of frames above 0, not '" + v + "'";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds" || a == "--step") {
            float f = 0.0f;
            if (!value(v)) return false;
            // Both options refuse zero and negative values, but only --step has an upper limit,
            // with 1 itself allowed: 1.5 is fine for --seconds and refused for --step.
            if (!ParseFloat(v, f) || f <= 0.0f || (a == "--step" && f > 1.0f)) {
                error = a + (a == "--step" ? " needs seconds between 0 and 1, not '" : " needs seconds above 0, not '") + v + "'";
                return false;
            }
            if (a == "--seconds") o.seconds = f;
            else {
                o.step = f;
                // Keeps a step given as exactly the default distinguishable from no --step at all.
                o.stepGiven = true;
            }
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return false;
            // 4294967295 is the largest 32-bit unsigned value. It does not fit a signed 32-bit
            // int, so the number is read as long long and narrowed only after the range test.
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            // The text options write straight into o, which is dropped if a later argument fails.
            if (!value(o.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--dump") {
            if (!value(o.dump)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--log-filter") {
            if (!value(o.logFilter)) return false;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
        } else if (a == "--build") {
            if (!value(o.build)) return false;
        } else if (a == "--device") {
            if (!value(o.device)) return false;
            const auto& names = DeviceProfileNames();
            if (std::find(names.begin(), names.end(), o.device) == names.end()) {
                error = "--device must be desktop, phone or tablet, not '" + o.device + "'";
                return false;
            }
        } else if (a == "--services") {
            // The raw text is kept next to the parsed setup. A second --services replaces the
            // whole setup instead of adding to it, because ParseServicesSetup begins from
            // defaults.
            if (!value(o.servicesText)) return false;
            if (!ParseServicesSetup(o.servicesText, o.services, error)) return false;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Tested after the loop so that --scene may come before or after --save-marker-pass.
    if (o.saveMarkerPass && o.scene.empty()) {
        error = "--save-marker-pass needs --scene NAME (the level scene to mark)";
        return false;
    }
    out = o;
    return true;
}

// An option added to ParseOptions, or a changed default or choice, needs its line here too.
std::string UsageText()
{
    return "usage: hush [options]\n"
           "  --headless            run without a window (also when no display is available)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --step DT             seconds per frame in headless runs (default 1/60)\n"
           "  --seed N              seed of the random source\n"
           "  --data-dir DIR        folder for saves, settings and logs\n"
           "  --scene NAME          start this scene directly, with the game manager in place\n"
           "  --script FILE         play timed input from FILE (docs/script.md)\n"
           "  --dump FILE           write the game state as JSON at the end\n"
           "  --screenshot FILE     write a PNG of the last frame at the end\n"
           "  --log-filter LIST     all, none, or filter names with optional :level\n"
           "  --device PROFILE      desktop, phone or tablet\n"
           "  --build NAME          which build settings object of the content to use\n"
           "                        (phone and tablet profiles: Phone by default)\n"
           "  --services SETUP       stand-in services: kind=mobile|dummy|none,\n"
           "                         signin=ok|fail|hang|delay:S,report=ok|fail,init=ok|fail\n"
           "  --content DIR         read the content from DIR instead of the project's content/\n"
           "  --check-content       check every content file and exit\n"
           "  --save-marker-pass    with --scene: run the level scene's save-marker pass, print\n"
           "                        the marked objects of each list and exit (headless)\n";
}
