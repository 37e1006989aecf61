// The values of the record's mode and state variables, by name. The record keeps storing them
// as the numbers they are (`g.mode` an integer, `g.bossmode` a number, ...); these names only say
// what each number means where it is compared or stored.
#pragma once

namespace velkaron {

// `mode`: the screen whose step the frame loop runs.
namespace Mode {
enum : int {
  Title = 0,
  Play = 1,
  Continue = 2,      // the continue count, then the game-over banner
  NameEntry = 3,
  EndingScroll = 4,  // the text after the last boss
  Options = 5,
};
}

// `bossmode`: the stage boss's life.
namespace BossMode {
enum : int {
  None = 0,       // no boss
  Arriving = 1,   // entering during the warning
  Fighting = 2,
  Destroyed = 3,  // hit points gone, exploding
  LastPuffs = 4,  // the last explosion puffs
  Cleared = 5,    // counting down to the next stage
};
}

// `bannermode`: what the top of the play field shows, and whether the waves run.
namespace Banner {
enum : int {
  None = 0,         // no banner: the squads' wave counters run
  Stage = 1,        // the stage banner, 50 frames
  BossWarning = 2,  // WARNING, 100 frames
  Quiet = 3,        // after a boss is destroyed and at game over: no banner, waves stand still
};
}

// `jikistate`: the player's ship.
namespace Jiki {
enum : int { Flying = 0, Falling = 1, Exploding = 2 };
}

// `tekistate` of an object slot (and `drawstate`, its depth-sorted copy).
namespace Teki {
enum : int { Free = 0, Active = 1, Exploding = 2, ItemBall = 3 };
}

// `sbossmode`: the last boss's phase.
namespace Sboss {
enum : int { Fighting = 0, Falling = 1, Exploding = 2, ClosingPause = 3 };
}

// `misstate` of a missile slot, `tamastate` of an enemy shot.
namespace Mis {
enum : int { Free = 0, Flying = 1 };
}
namespace Tama {
enum : int { Free = 0, Flying = 1 };
}

// `kemustate` of a boss explosion puff: waiting for its turn, running its six frames, done.
namespace Kemu {
enum : int { Waiting = 0, Puffing = 1, Done = 2 };
}

}  // namespace velkaron
