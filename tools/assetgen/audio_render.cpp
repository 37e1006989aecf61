// The tracks rendered once: every MIDI file is played through FluidSynth as the game's live
// synthesiser plays it (SDL_mixer's FluidSynth player: 44100 Hz stereo, the soundfont the game
// finds, reverb and chorus as the synthesiser sets them up, the gain of full music volume) and
// what it sounds is written as Ogg Vorbis beside the MIDI file. A rendering holds one pass of
// the track, up to the moment the synthesiser's player starts the track again when it loops,
// so a rendering played in a loop keeps the live track's timing.
#include "audio_render.h"

#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/renderings.h"
#include "platform/soundfonts.h"

namespace assetgen {
namespace {

constexpr int kRate = 44100;
// The live synthesiser is made anew for every track and plays it from its first sample;
// its player reads the MIDI events every 64 samples (one block of the synthesiser).
constexpr int kBlock = 64;
// SDL_mixer 2.6 sets FluidSynth's gain to the music volume as a fraction of full volume; the
// rendering is made at full volume (a gain of 1.2) and the mixer scales it by the music volume as it plays.
constexpr float kFullVolumeGain = 1.2f;
// Vorbis quality (-0.1 .. 1): chosen by listening and by the difference to the live track.
constexpr float kQuality = 0.4f;

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Settings = std::unique_ptr<fluid_settings_t, Deleter<fluid_settings_t, delete_fluid_settings>>;
using Synth = std::unique_ptr<fluid_synth_t, Deleter<fluid_synth_t, delete_fluid_synth>>;
using Player = std::unique_ptr<fluid_player_t, Deleter<fluid_player_t, delete_fluid_player>>;

// One pass of the track as interleaved stereo floats.
std::vector<float> synthesise(const std::string& name, const std::vector<unsigned char>& midi,
                              const std::string& soundFont) {
  Settings settings(new_fluid_settings());
  if (!settings) throw std::runtime_error(name + ": no FluidSynth settings");
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
  Synth synth(new_fluid_synth(settings.get()));
  if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
    throw std::runtime_error(name + ": FluidSynth cannot load " + soundFont);
  Player player(new_fluid_player(synth.get()));
  if (!player || fluid_player_add_mem(player.get(), midi.data(), midi.size()) != FLUID_OK)
    throw std::runtime_error(name + ": FluidSynth cannot read the track");
  fluid_synth_set_gain(synth.get(), kFullVolumeGain);
  // The game plays a track in a loop; the rendering ends where the second pass begins.
  fluid_player_set_loop(player.get(), -1);
  fluid_player_seek(player.get(), 0);
  fluid_player_play(player.get());
  const int totalTicks = fluid_player_get_total_ticks(player.get());
  std::vector<float> out;
  float block[kBlock * 2];
  int lastTick = -1;
  const size_t limit = static_cast<size_t>(kRate) * 2 * 600;
  for (;;) {
    // The player reads its events at the start of a block: a tick that went back means this
    // block is the first of the next pass.
    const size_t before = out.size();
    fluid_synth_write_float(synth.get(), kBlock, block, 0, 2, block, 1, 2);
    const int tick = fluid_player_get_current_tick(player.get());
    if (tick < lastTick) {
      out.resize(before);
      break;
    }
    lastTick = tick;
    out.insert(out.end(), block, block + kBlock * 2);
    if (out.size() > limit || fluid_player_get_status(player.get()) != FLUID_PLAYER_PLAYING)
      throw std::runtime_error(name + ": the track does not loop within ten minutes (" + std::to_string(totalTicks) +
                               " ticks)");
  }
  return out;
}

// Ogg Vorbis of interleaved stereo floats. The stream's serial number is fixed and libvorbis
// has no randomness: the same samples give the same bytes.
std::vector<unsigned char> encodeVorbis(const std::string& name, const std::vector<float>& samples) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, kQuality) != 0) throw std::runtime_error(name + ": no Vorbis encoder");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", name.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x56454c4b);  // "VELK"
  std::vector<unsigned char> bytes;
  ogg_page og;
  ogg_packet op;
  auto writePage = [&] {
    bytes.insert(bytes.end(), og.header, og.header + og.header_len);
    bytes.insert(bytes.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og) != 0) writePage();

  const size_t frames = samples.size() / 2;
  constexpr size_t kChunk = 4096;
  for (size_t at = 0;; at += kChunk) {
    const size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
    if (n > 0) {
      float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t k = 0; k < n; ++k) {
        in[0][k] = samples[2 * (at + k)];
        in[1][k] = samples[2 * (at + k) + 1];
      }
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0: the end of the stream
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) writePage();
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&os, &og) != 0) writePage();
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return bytes;
}

void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string renderingSoundFont() {
  for (const char* p : velkaron::kLinuxSoundFonts) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  std::string where;
  for (const char* p : velkaron::kLinuxSoundFonts) where += std::string(" ") + p;
  throw std::runtime_error("no General MIDI soundfont to render the music with (install timgm6mb-soundfont); looked for" +
                           where);
}

std::vector<float> renderTrack(const std::string& name, const std::vector<unsigned char>& midi,
                               const std::string& soundFont) {
  return synthesise(name, midi, soundFont);
}

void writeRenderings(const std::filesystem::path& dir, const std::vector<MidiBytes>& tracks) {
  const std::string soundFont = renderingSoundFont();
  std::vector<std::vector<unsigned char>> oggs(tracks.size());
  std::vector<std::string> errors(tracks.size());
  // FluidSynth fills its shared tables when the first synthesiser of the program is made, with
  // nothing to keep two threads from doing it at once: one made and let go here, before the
  // threads start, so every track is rendered from whole tables.
  {
    Settings settings(new_fluid_settings());
    if (settings) Synth(new_fluid_synth(settings.get()));
  }
  // Tracks are rendered on a few threads; each has its own synthesiser and encoder.
  const size_t workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (size_t w = 0; w < workers; ++w)
    pool.emplace_back([&, w] {
      for (size_t k = w; k < tracks.size(); k += workers) {
        try {
          oggs[k] = encodeVorbis(tracks[k].name, synthesise(tracks[k].name, tracks[k].bytes, soundFont));
        } catch (const std::exception& e) {
          errors[k] = e.what();
        }
      }
    });
  for (std::thread& t : pool) t.join();
  std::vector<velkaron::RenderingEntry> list;
  for (size_t k = 0; k < tracks.size(); ++k) {
    if (!errors[k].empty()) throw std::runtime_error(errors[k]);
    const std::string ogg = tracks[k].name.substr(0, tracks[k].name.rfind('.')) + ".ogg";
    writeFile(dir / ogg, oggs[k]);
    list.push_back({tracks[k].name, velkaron::trackDigest(tracks[k].bytes.data(), tracks[k].bytes.size()), ogg});
  }
  const std::string text = velkaron::renderingsText(list);
  writeFile(dir / velkaron::kRenderingsList, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace assetgen
