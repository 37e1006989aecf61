// The sound module: one sound interface for the game window and one buffer per effect, made
// anew at every play. The WAV file is read and decoded again only when it has changed since its
// last play (its stamp: size, modification and status change times, the file itself), and looked
// at only when something on its path may have changed since (a watch of the files where the
// system has one); a file that is missing, unreadable or damaged does at its next play what it
// always did.
#include <vector>

#include "platform/filewatch.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "sound/sound.h"

namespace velkaron {

const char* const kEffectFiles[10] = {
    "wave\\crash1.wav", "wave\\crash2.wav", "wave\\crash3.wav", "wave\\missile.wav", "wave\\don.wav",
    "wave\\get.wav",    "wave\\pdown.wav",  "wave\\warning.wav", "wave\\crash4.wav", "wave\\crash5.wav"};

void seinit(Game& g) {
  std::string error;
  g.dsobj = g.platform->effects->open(error);
  if (g.dsobj == 0)
    semsg(g, "Direct Soundインターフェースが作成できません。 (The sound device cannot be opened: " + error + ")");
}

// The kept decoded sound of an effect file: the entry of its path, else a free one.
static KeptEffect* keptEffect(Game& g, const std::string& path) {
  KeptEffect* free = nullptr;
  for (KeptEffect& k : g.keptEffects) {
    if (k.path == path) return &k;
    if (!free && k.path.empty()) free = &k;
  }
  if (free) free->path = path;
  return free;
}

static void forget(Game& g, KeptEffect* kept) {
  if (!kept) return;
  if (kept->sound != 0) g.platform->effects->freeSound(kept->sound);
  kept->sound = 0;
  kept->path.clear();
  kept->watched = false;
}

int seload(Game& g, const std::string& path, int flags) {
  (void)flags;  // always 1: a plain buffer that plays once
  if (g.dsobj == 0) return 0;
  KeptEffect* kept = keptEffect(g, path);
  std::string error;
  // Nothing on the file's path changed since it was last looked at: its sound again, without a
  // look at the file.
  if (kept && kept->sound != 0 && kept->watched && kept->generation == g.effectWatch->generation()) {
    const int buffer = g.platform->effects->bufferFrom(kept->sound, error);
    if (buffer == 0) semsg(g, path + ": " + error + fileNote(g, path));
    return buffer;
  }
  const std::string host = gamePath(g, path);
  // Watched from before the look, so that a change after it is seen at the next play.
  bool watched = false;
  uint64_t generation = 0;
  if (kept) {
    if (!g.effectWatch) g.effectWatch = std::make_shared<FileWatch>();
    watched = g.effectWatch->add(host);
    generation = g.effectWatch->generation();
  }
  FileStamp stamp;
  if (!fileStamp(host, stamp)) {  // a missing effect is silent
    forget(g, kept);
    return 0;
  }
  // The file as it was when last decoded: its sound again, without reading it.
  if (kept && kept->sound != 0 && kept->stamp == stamp) {
    kept->watched = watched;
    kept->generation = generation;
    const int buffer = g.platform->effects->bufferFrom(kept->sound, error);
    if (buffer == 0) semsg(g, path + ": " + error + fileNote(g, path));
    return buffer;
  }
  forget(g, kept);
  std::vector<uint8_t> bytes;
  std::string why;
  if (readWholeFile(host, kMaxEffectBytes, bytes, why) != ReadStatus::Ok) {
    semsg(g, path + ": " + why + fileNote(g, path));
    return 0;
  }
  const int sound = g.platform->effects->decode(bytes.data(), bytes.size(), error);
  if (sound == 0) {
    semsg(g, path + ": " + error + fileNote(g, path));
    return 0;
  }
  const int buffer = g.platform->effects->bufferFrom(sound, error);
  if (buffer == 0) semsg(g, path + ": " + error + fileNote(g, path));
  if (kept) {
    kept->path = path;
    kept->stamp = stamp;
    kept->sound = sound;
    kept->watched = watched;
    kept->generation = generation;
  } else {
    g.platform->effects->freeSound(sound);  // more files than places to keep them: decoded at every play
  }
  return buffer;
}

void semsg(Game& g, const std::string& text) { g.platform->boxes->show("VbDSnd.Dll", text); }

void seend(Game& g) {
  if (g.dsobj == 0) return;
  for (KeptEffect& k : g.keptEffects) forget(g, &k);
  g.platform->effects->close();
}

void playEffect(Game& g, int k) {
  g.platform->effects->freeBuffer(g.sebuf[k]);
  g.sebuf[k] = seload(g, g.sefile[k], 1);
  if (g.sebuf[k] != 0 && g.platform->eventLog) g.platform->log("sound " + g.sefile[k]);
  g.platform->effects->play(g.sebuf[k]);
}

}  // namespace velkaron
