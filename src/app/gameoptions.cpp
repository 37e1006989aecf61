/*
 * Builds the game's option table: each row's setter writes into a GameOptions captured by
 * reference, so that object must outlive the parse, and returns an empty string or the message to
 * show. The data, record and replay rows come from runOptionRows, shared with the simulator;
 * parseGameOptions hands the whole table to parseOptions.
 */
#include "app/gameoptions.h"

namespace velkaron {

std::vector<OptionRow> runOptionRows(GameOptions& o, const char* recordHelp, const char* replayHelp) {
  return {
      {"data", 0, "DIR", "the folder that holds the game's data (default: beside the program, else where installed)",
       [&o](const std::string& v) {
         if (std::string problem = folderProblem(v); !problem.empty()) return problem;
         o.data = v;
         return std::string();
       }},
      {"record", 0, "FILE", recordHelp,
       [&o](const std::string& v) {
         // Whichever of --record and --replay comes second finds the other already set and is
         // refused.
         if (!o.replay.empty()) return std::string("--record and --replay do not go together");
         o.record = v;
         return writableFileProblem(v);
       }},
      {"replay", 0, "FILE", replayHelp,
       [&o](const std::string& v) {
         if (!o.record.empty()) return std::string("--record and --replay do not go together");
         o.replay = v;
         return std::string();
       }},
  };
}

std::vector<OptionRow> gameOptionTable(GameOptions& o) {
  // Makes a setter that ignores its argument and stores a fixed value, for the options that take
  // none.
  auto flag = [](int& field, int value) {
    return [&field, value](const std::string&) {
      field = value;
      return std::string();
    };
  };
  // Indexed in runOptionRows' order: 0 is --data, 1 is --record, 2 is --replay.
  const std::vector<OptionRow> run = runOptionRows(o, "record this run as a replay in FILE",
                                                   "play the replay in FILE back in the window and say whether it verified");
  return {
      run[0],
      {"scale", 0, "N", "a window of N times 600 x 510 (N = 1..8)",
       [&o](const std::string& v) {
         // For example, --scale 9 falls outside 1..kMaxScale and gives "'9' is not a whole number
         // from 1 to 8".
         return parseIntIn(v, 1, kMaxScale, o.scale) ? std::string() : "'" + v + "' is not a whole number from 1 to 8";
       }},
      {"fullscreen", 0, nullptr, "fill the screen (F11 or Alt+Enter switch while playing)", flag(o.fullscreen, 1)},
      {"windowed", 0, nullptr, "play in a window", flag(o.fullscreen, 0)},
      {"smooth", 0, nullptr, "scale smoothly to fill the window (F10 switches)", flag(o.smooth, 1)},
      {"sharp", 0, nullptr, "scale sharp: whole multiples, crisp in between (the default)", flag(o.smooth, 0)},
      run[1],
      run[2],
  };
}

ParseOutcome parseGameOptions(int argc, const char* const* argv, GameOptions& o, std::ostream& out,
                              std::ostream& err) {
  return parseOptions(argc, argv, "velkaron", "[OPTION]...", gameOptionTable(o), nullptr, out, err);
}

}  // namespace velkaron
