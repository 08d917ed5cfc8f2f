// WAV decoding: the formats we read, and every way a file can be broken.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "platform/audio/WavLoader.h"
#include "tests/platform/audio/WavBytes.h"

using namespace engine;
using namespace testing_support;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// One readable file and the clip it must decode to. frame and channel select a single sample whose
// scaled value is compared with value; frames is the expected length of the whole clip.
struct Good {
  const char* what;
  Bytes file;
  int rate;
  int channels;
  SampleFormat format;
  size_t frames;
  size_t frame;  // one sample to check
  int channel;
  float value;
};

// Sixteen-bit samples are expected divided by 32768, so -32768 reads as exactly -1, while float
// samples come back as stored. Stereo data is interleaved: in the 16-bit stereo row, frame 1 of
// channel 1 is the fourth number, 16384, which gives 0.5.
TEST(WavLoader, ReadsSixteenBitAndFloatMonoAndStereo) {
  const Good cases[] = {
      {"16-bit mono", Wav({Fmt(1, 1, 8000, 16), Pcm16({0, 16384, -32768, 32767})}), 8000, 1, SampleFormat::Int16, 4,
       2, 0, -1.f},
      {"16-bit stereo", Wav({Fmt(1, 2, 44100, 16), Pcm16({100, -16384, 200, 16384})}), 44100, 2, SampleFormat::Int16,
       2, 1, 1, 0.5f},
      {"float mono", Wav({Fmt(3, 1, 48000, 32), Float32({0.25f, -0.75f, 1.f})}), 48000, 1, SampleFormat::Float32, 3,
       1, 0, -0.75f},
      {"float stereo, extensible header", Wav({FmtExtensible(3, 2, 22050, 32), Float32({0.1f, 0.2f, 0.3f, 0.4f})}),
       22050, 2, SampleFormat::Float32, 2, 1, 0, 0.3f},
      {"16-bit, extensible header", Wav({FmtExtensible(1, 1, 8000, 16), Pcm16({-8192, 8192})}), 8000, 1,
       SampleFormat::Int16, 2, 0, 0, -0.25f},
      // An odd-sized chunk is padded; the reader must skip the pad byte.
      {"odd chunk before the format", Wav({{"LIST", {'a', 'b', 'c'}}, Fmt(1, 1, 8000, 16), Pcm16({1000, 2000})}),
       8000, 1, SampleFormat::Int16, 2, 1, 0, 2000 / 32768.f},
      {"data before the format", Wav({Pcm16({4096}), Fmt(1, 1, 11025, 16)}), 11025, 1, SampleFormat::Int16, 1, 0, 0,
       0.125f},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.what);
    ClipResult r = LoadWav("Good.wav", c.file);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.error.empty());
    const AudioClip& clip = *r.clip;
    EXPECT_EQ(clip.name(), "Good.wav");
    EXPECT_EQ(clip.sampleRate(), c.rate);
    EXPECT_EQ(clip.channels(), c.channels);
    EXPECT_EQ(clip.format(), c.format);
    EXPECT_EQ(clip.frames(), c.frames);
    // Length is frames over rate in seconds, so 4 frames at 8000 Hz last 0.0005 s; the cast keeps
    // this from being an integer division that gives 0.
    EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(c.frames) / c.rate);
    EXPECT_FLOAT_EQ(clip.Sample(c.frame, c.channel), c.value);
    EXPECT_EQ(clip.Sample(c.frames, 0), 0.f);  // past the end reads silence
  }
}

TEST(WavLoader, IgnoresBytesAfterTheRiffBody) {
  Bytes file = Wav({Fmt(1, 1, 8000, 16), Pcm16({1, 2})});
  // A "data" header in the junk would add a second data chunk if it were read.
  Bytes junk = Wav({Pcm16({7, 7, 7})});
  // Skips the 12-byte RIFF/WAVE header of the junk so that its data chunk header comes straight
  // after the good file. The RIFF size at byte 4 is left at 40, so the body ends at byte 48 and
  // the 14 added bytes lie outside it.
  file.insert(file.end(), junk.begin() + 12, junk.end());
  ClipResult r = LoadWav("Tail.wav", file);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.clip->frames(), 2u);
}

// Takes the file by value, so the caller's good file stays intact for the other rows. The correct
// size is the file's length less 8; passing the full length therefore claims 8 bytes too many.
Bytes WithRiffSize(Bytes b, uint32_t size) {
  Set32(b, 4, size);
  return b;
}

// A good file whose chunk at `offset` has its size field replaced.
Bytes WithChunkSize(Bytes b, size_t offset, uint32_t size) {
  // A chunk starts with its four-character id, so the size field is 4 bytes in.
  Set32(b, offset + 4, size);
  return b;
}

// A broken file and the part of the error message that names its fault; the rest of the message is
// free to change.
struct Bad {
  const char* what;
  Bytes file;
  const char* error;
};

TEST(WavLoader, RejectsMalformedFilesWithAClearMessage) {
  const Chunk fmt16 = Fmt(1, 1, 8000, 16);
  const Chunk two = Pcm16({1, 2});
  const Bytes good = Wav({fmt16, two});  // fmt at 12, data at 36
  Bytes cutHeader = good;
  cutHeader.insert(cutHeader.end(), {'L', 'I', 'S'});
  // The RIFF size must grow to 43 to take in the three stray bytes. Otherwise they would count as
  // bytes after the body, which the loader ignores, and the file would load.
  Set32(cutHeader, 4, static_cast<uint32_t>(cutHeader.size() - 8));
  Chunk shortExt = FmtExtensible(3, 1, 8000, 32);
  // A full extensible body is 40 bytes. Cutting it to 30 keeps the sub-format tag but loses the
  // end of the GUID, while the extension size field still says 22.
  shortExt.body.resize(30);
  Chunk oddGuid = FmtExtensible(3, 1, 8000, 32);
  // Byte 30 lies in the fixed part of the GUID, after the tag at bytes 24 and 25. The tag still
  // says float, so only a check of the whole GUID can reject this.
  oddGuid.body[30] ^= 0xFF;

  // Fmt works out the block align when given 0, so rows where that would come to 0 (no channels,
  // or 4 bits in one channel) pass their own. In the 4 GiB row, 44 + 4294967295 would wrap to 43
  // in 32 bits and seem to fit the 48-byte file, so the bounds check must not overflow.
  const Bad cases[] = {
      {"empty", {}, "too short for a WAV header (0 bytes, need 12)"},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF file"},
      {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "RIFF file is not WAVE"},
      {"RIFF size below its header", WithRiffSize(good, 2), "smaller than its own header"},
      {"RIFF size past the end", WithRiffSize(good, static_cast<uint32_t>(good.size())), "truncated: the header says"},
      {"no format", Wav({two}), "no format chunk"},
      {"no data", Wav({fmt16}), "no data chunk"},
      {"two data chunks", Wav({fmt16, two, two}), "more than one data chunk"},
      {"two format chunks", Wav({fmt16, fmt16, two}), "more than one format chunk"},
      {"data claims 4 GiB", WithChunkSize(good, 36, 0xFFFFFFFF), "chunk 'data' at byte 36 claims 4294967295 bytes"},
      {"format claims too much", WithChunkSize(good, 12, 1000), "chunk 'fmt ' at byte 12 claims 1000 bytes"},
      {"chunk header cut off", cutHeader, "chunk header at byte 48 is cut off"},
      {"format chunk too short", Wav({{"fmt ", Bytes(14, 0)}, two}), "format chunk too short (14 bytes, need 16)"},
      {"extensible chunk too short", Wav({shortExt, Float32({0})}), "extensible format chunk too short"},
      {"unknown extensible GUID", Wav({oddGuid, Float32({0})}), "unknown extensible sub-format"},
      {"8-bit PCM", Wav({Fmt(1, 1, 8000, 8), {"data", {1, 2}}}), "8-bit integer PCM is not supported"},
      {"24-bit PCM", Wav({Fmt(1, 1, 8000, 24), {"data", {1, 2, 3}}}), "24-bit integer PCM is not supported"},
      {"64-bit float", Wav({Fmt(3, 1, 8000, 64), {"data", Bytes(8, 0)}}), "64-bit float PCM is not supported"},
      {"ADPCM", Wav({Fmt(2, 1, 8000, 4, 256), {"data", Bytes(256, 0)}}), "format tag 0x0002 is not PCM"},
      {"no channels", Wav({Fmt(1, 0, 8000, 16, 2), two}), "0 channels"},
      {"three channels", Wav({Fmt(1, 3, 8000, 16), Pcm16({1, 2, 3})}), "3 channels (only mono and stereo"},
      {"sample rate 0", Wav({Fmt(1, 1, 0, 16), two}), "sample rate 0 Hz"},
      {"sample rate absurd", Wav({Fmt(1, 1, 4000000, 16), two}), "sample rate 4000000 Hz"},
      {"block align wrong", Wav({Fmt(1, 2, 8000, 16, 2), two}), "block align 2 does not match 2 channels of 16 bits"},
      {"data not whole frames", Wav({Fmt(1, 2, 8000, 16), Pcm16({1, 2, 3})}), "data is not whole frames (6 bytes"},
      {"odd byte of 16-bit data", Wav({fmt16, {"data", {1, 2, 3}}}), "data is not whole frames (3 bytes"},
      {"empty data", Wav({fmt16, {"data", {}}}), "no samples"},
      {"NaN sample", Wav({Fmt(3, 1, 8000, 32), Float32({0, std::nanf("")})}), "sample 1 is not a finite number"},
      {"infinite sample",
       Wav({Fmt(3, 1, 8000, 32), Float32({std::numeric_limits<float>::infinity()})}),
       "sample 0 is not a finite number"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    // A buffer of exactly the file's size, so AddressSanitizer sees any read past it.
    Bytes exact(c.file.begin(), c.file.end());
    ClipResult r = LoadWav("Bad.wav", exact);
    EXPECT_FALSE(r.ok());
    // Errors begin with the name given to the loader, so a message tells which asset is at fault.
    EXPECT_THAT(r.error, StartsWith("Bad.wav: "));
    EXPECT_THAT(r.error, HasSubstr(c.error));
  }
}

// The RIFF size stays at 74 in every cut, so a prefix that still holds the complete format and
// data chunks is rejected too, for being shorter than it claims.
TEST(WavLoader, EveryTruncationOfAGoodFileIsRejected) {
  // Several chunks, so cuts land in every part: headers, sizes, bodies.
  const Bytes file = Wav({{"LIST", {'i', 'n', 'f', 'o'}}, Fmt(1, 2, 8000, 16), Pcm16({1, -1, 2, -2, 3, -3}),
                          {"cue ", Bytes(6, 0)}});
  // Shows that the uncut file loads, so the failures below come from the cutting alone.
  ASSERT_TRUE(LoadWav("Full.wav", file).ok());
  for (size_t n = 0; n < file.size(); ++n) {
    SCOPED_TRACE(n);
    Bytes cut(file.begin(), file.begin() + static_cast<long>(n));
    ClipResult r = LoadWav("Cut.wav", cut);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(WavLoader, CorruptedBytesGiveAClipOrAnErrorNeverAStrayRead) {
  const Bytes file = Wav({Fmt(3, 2, 8000, 32), Float32({0.5f, -0.5f, 0.25f, -0.25f}), {"LIST", Bytes(5, 1)}});
  std::mt19937 rng(20240611);  // fixed, so a failure replays
  for (int i = 0; i < 3000; ++i) {
    Bytes b = file;
    // The right side of the assignment is evaluated first, so the value is drawn before the index
    // and the sequence repeats exactly. The three picks may coincide or rewrite the same value, so
    // some cases can still be good files.
    for (int k = 0; k < 3; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
    ClipResult r = LoadWav("Noise.wav", b);
    // Exactly one of clip and error must be there: a clip with a message fails this, and so does a
    // failure without one.
    ASSERT_NE(r.ok(), !r.error.empty()) << "case " << i;
    if (r.ok()) {
      // Changed bytes can turn a stored float into NaN or infinity, which must end in an error and
      // not reach a clip.
      for (float s : r.clip->floatSamples()) ASSERT_TRUE(std::isfinite(s)) << "case " << i;
    }
  }
}

TEST(WavLoader, LoadsFromAFileAndReportsOneThatCannotBeRead) {
  const std::string path = testing::TempDir() + "curb_wav_loader_test.wav";
  const Bytes file = Wav({Fmt(1, 1, 8000, 16), Pcm16({1, 2, 3})});
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), out), file.size());
  // Closing flushes the buffered bytes; the loader opens the path itself and could otherwise see a
  // short file.
  std::fclose(out);

  ClipResult r = LoadWavFile("Click", path);
  ASSERT_TRUE(r.ok()) << r.error;
  // The clip takes the name passed in, not the path.
  EXPECT_EQ(r.clip->name(), "Click");
  EXPECT_EQ(r.clip->frames(), 3u);
  // Removing the file also sets up the next check, which loads the same path again and must now
  // fail.
  std::remove(path.c_str());

  ClipResult missing = LoadWavFile("Click", path);
  EXPECT_FALSE(missing.ok());
  EXPECT_THAT(missing.error, StartsWith("Click: cannot open " + path));
}

// The clip factories make these checks themselves, so samples that never came from a WAV file are
// held to them too. Sizes here are counted in samples, and a bad sample is named by its index from
// 0.
TEST(AudioClip, RefusesLayoutsTheMixerCannotPlay) {
  struct Case {
    const char* what;
    ClipResult result;
    const char* error;
  };
  const Case cases[] = {
      {"rate 0", AudioClip::FromInt16("C", 0, 1, {1}), "sample rate 0 Hz"},
      {"three channels", AudioClip::FromInt16("C", 8000, 3, {1, 2, 3}), "3 channels"},
      {"no samples", AudioClip::FromFloat("C", 8000, 1, {}), "no samples"},
      {"half a stereo frame", AudioClip::FromInt16("C", 8000, 2, {1, 2, 3}), "3 samples are not whole frames"},
      {"NaN", AudioClip::FromFloat("C", 8000, 1, {0, 0, std::nanf("")}), "sample 2 is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.result.ok());
    EXPECT_THAT(c.result.error, HasSubstr(c.error));
  }
}

}  // namespace
