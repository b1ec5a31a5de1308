/*
 * Encodes small media files with known content for the tests and reads frame numbers back out of
 * decoded pictures. A Writer pairs one encoder with a stream of a container and takes frames
 * through Send until a null frame drains it. WriteTune and WriteClip run a single Writer from Open
 * to Finish, while WriteMovie puts two Writers on one container and so handles header and trailer
 * itself. The bars WriteMovie paints are the ones ReadFrameCode decodes, and both depend on
 * kCodeBits. The writers report failure by returning false and may leave a partial file behind.
 */
#include "TestMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace testmedia {
namespace {

// One encoder and its stream. The pointers start out null and the destructor accepts null, so a
// setup that fails half way can simply return false.
struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVPacket* packet = nullptr;
  bool ownsFormat = true;  // false for a second stream's writer

  // Closes the file before freeing the context that holds its handle. A Writer that shares a
  // container leaves it alone, otherwise it would be freed twice.
  ~Writer() {
    avcodec_free_context(&codec);
    av_packet_free(&packet);
    if (format && ownsFormat) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // The container type comes from the path's extension. The stream has to exist before the header
  // is written, because the header describes it; the && chain keeps that order and stops at the
  // first failure.
  bool Open(const std::string& path, const char* codecName, const std::function<void(AVCodecContext*)>& setup) {
    av_log_set_level(AV_LOG_ERROR);
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()) < 0) return false;
    return AddStream(codecName, setup) && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
           avformat_write_header(format, nullptr) >= 0;
  }

  bool AddStream(const char* codecName, const std::function<void(AVCodecContext*)>& setup) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(codecName);
    if (!encoder) return false;
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    packet = av_packet_alloc();
    if (!stream || !codec || !packet) return false;
    setup(codec);
    // Containers that keep codec setup data in their header need this flag, and the encoder reads
    // it when it is opened, so it must be set before avcodec_open2.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    codec->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    if (avcodec_open2(codec, encoder, nullptr) < 0) return false;
    // Copied after opening, since the encoder fills in its setup data and final parameters only
    // then.
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
    stream->time_base = codec->time_base;
    return true;
  }

  // Encodes one frame and writes each packet that is ready; a null frame drains the encoder.
  // EAGAIN means it wants more input and EOF that it is empty, so both count as success, even when
  // no packet came out.
  bool Send(AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    for (;;) {
      int r = avcodec_receive_packet(codec, packet);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      // The muxer may replace the stream's time base when it writes the header, so timestamps are
      // converted from the encoder's units. With a 1/25 encoder base and a 1/1000 stream base,
      // frame 3 becomes 120.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }

  // For a container with a single stream: the encoder's delayed packets must be written before the
  // trailer closes the file.
  bool Finish() { return Send(nullptr) && av_write_trailer(format) >= 0; }
};

// One mono sample of a frame; false for a sample format this writer does not make.
bool PutSample(AVFrame* frame, AVSampleFormat format, int i, double v) {
  // Planar and packed layouts are the same for one channel, so both write to data[0]; with more
  // channels this would be wrong. v is expected within -1 to 1: 0.5 becomes 16383 in 16 bits.
  switch (format) {
    case AV_SAMPLE_FMT_S16P:
    case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(frame->data[0])[i] = static_cast<int16_t>(v * 32767); return true;
    case AV_SAMPLE_FMT_S32P:
    case AV_SAMPLE_FMT_S32: reinterpret_cast<int32_t*>(frame->data[0])[i] = static_cast<int32_t>(v * 2147483647.0); return true;
    case AV_SAMPLE_FMT_FLTP:
    case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(frame->data[0])[i] = static_cast<float>(v); return true;
    default: return false;
  }
}

// Bits in a frame code, lowest bit leftmost. Frame 5 is binary 101, so bars 0 and 2 are white and
// the rest black. Numbers from 4096 up would wrap.
constexpr int kCodeBits = 12;

}  // namespace

bool WriteTune(const std::string& path, double seconds, const char* codecName) {
  Writer w;
  const int rate = 44100;
  bool ok = w.Open(path, codecName, [&](AVCodecContext* c) {
    c->sample_rate = rate;
    av_channel_layout_default(&c->ch_layout, 1);
    const AVCodec* codec = c->codec;
    // Takes the first sample format the encoder lists, which PutSample must know, or the write
    // fails.
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->time_base = {1, rate};
    c->bit_rate = 64000;
  });
  if (!ok) return false;
  AVFrame* frame = av_frame_alloc();
  // A frame size of 0 means the encoder takes any length, as PCM does, so 1024 is used. One second
  // is then 43 full frames and a last one of 68 samples.
  int frameSize = w.codec->frame_size > 0 ? w.codec->frame_size : 1024;
  int total = static_cast<int>(seconds * rate);
  bool good = true;
  for (int done = 0; done < total && good; done += frameSize) {
    int n = std::min(frameSize, total - done);
    if (w.codec->frame_size > 0 && !(w.codec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
      n = frameSize;  // the last frame is padded with silence
    // These fields are set again for each frame because av_frame_unref below clears them along
    // with the buffer.
    frame->nb_samples = n;
    frame->format = w.codec->sample_fmt;
    frame->sample_rate = rate;
    av_channel_layout_copy(&frame->ch_layout, &w.codec->ch_layout);
    if (av_frame_get_buffer(frame, 0) < 0) {
      good = false;
      break;
    }
    for (int i = 0; i < n; ++i) {
      double v = done + i < total ? 0.5 * std::sin(2 * M_PI * 440.0 * (done + i) / rate) : 0.0;
      good = good && PutSample(frame, w.codec->sample_fmt, i, v);
    }
    frame->pts = done;
    good = good && w.Send(frame);
    av_frame_unref(frame);
  }
  av_frame_free(&frame);
  return good && w.Finish();
}

bool WriteClip(const std::string& path, const char* codecName, int width, int height, int frames, int fps,
               const std::function<uint32_t(int, int, int)>& colour) {
  Writer w;
  bool raw = std::string(codecName) == "rawvideo";
  bool jpeg = std::string(codecName) == "mjpeg";
  // Raw video keeps the BGR bytes as they are, so its colours survive exactly. MJPEG gets
  // full-range YUV and other codecs the usual limited range.
  AVPixelFormat target = raw ? AV_PIX_FMT_BGR24 : jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  bool ok = w.Open(path, codecName, [&](AVCodecContext* c) {
    c->width = width;
    c->height = height;
    c->pix_fmt = target;
    c->time_base = {1, fps};
    c->framerate = {fps, 1};
    c->gop_size = 10;
    c->max_b_frames = 0;
    c->bit_rate = 4000000;
    if (!raw) {
      // Asks for constant quality at quantiser 2, near the finest, so that compression shifts the
      // colours little.
      c->flags |= AV_CODEC_FLAG_QSCALE;
      c->global_quality = FF_QP2LAMBDA * 2;
    }
  });
  if (!ok) return false;
  // Source and target have the same size, so this converts the pixel format without scaling.
  SwsContext* sws = sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, target, SWS_POINT, nullptr,
                                   nullptr, nullptr);
  std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
  AVFrame* frame = av_frame_alloc();
  bool good = sws && frame;
  for (int f = 0; f < frames && good; ++f) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint32_t c = colour(f, x, y);
        uint8_t* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
        // Blue is the low byte and goes first: 0xFF0000, red, is stored as 0, 0, 255.
        p[0] = c & 0xFF;
        p[1] = (c >> 8) & 0xFF;
        p[2] = (c >> 16) & 0xFF;
      }
    frame->format = target;
    frame->width = width;
    frame->height = height;
    // A new buffer for each picture, as the encoder may still hold a reference to the previous
    // one.
    if (av_frame_get_buffer(frame, 0) < 0) {
      good = false;
      break;
    }
    const uint8_t* src[1] = {bgr.data()};
    int srcStride[1] = {width * 3};
    sws_scale(sws, src, srcStride, 0, height, frame->data, frame->linesize);
    frame->pts = f;
    good = w.Send(frame);
    av_frame_unref(frame);
  }
  av_frame_free(&frame);
  sws_freeContext(sws);
  return good && w.Finish();
}

bool WriteMovie(const std::string& path, const char* videoCodec, const char* audioCodec, int width, int height,
                int frames, int fps, double soundStart, double soundLength) {
  av_log_set_level(AV_LOG_ERROR);
  const int rate = 44100;
  Writer video;
  // Declared after video, so it is destroyed first, while the container it points to still exists.
  Writer audio;  // shares the video's container
  // Writer::Open would write the header after one stream; here both streams must be added before
  // it.
  if (avformat_alloc_output_context2(&video.format, nullptr, nullptr, path.c_str()) < 0) return false;
  AVPixelFormat pixels = std::string(videoCodec) == "mjpeg" ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  bool ok = video.AddStream(videoCodec, [&](AVCodecContext* c) {
    c->width = width;
    c->height = height;
    c->pix_fmt = pixels;
    c->time_base = {1, fps};
    c->framerate = {fps, 1};
    c->gop_size = 12;
    c->max_b_frames = 0;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 4;
  });
  audio.format = video.format;
  audio.ownsFormat = false;
  ok = ok && audio.AddStream(audioCodec, [&](AVCodecContext* c) {
    c->sample_rate = rate;
    av_channel_layout_default(&c->ch_layout, 1);
    c->sample_fmt = c->codec->sample_fmts ? c->codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->time_base = {1, rate};
    c->bit_rate = 64000;
  });
  bool good = ok && avio_open(&video.format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
              avformat_write_header(video.format, nullptr) >= 0;
  AVFrame* picture = av_frame_alloc();
  AVFrame* sound = av_frame_alloc();
  good = good && picture && sound;
  // This line also runs when setup failed and audio.codec may be null, hence the check.
  const int soundFrame = audio.codec && audio.codec->frame_size > 0 ? audio.codec->frame_size : 1024;
  // Sound from 2.0 s for 1.0 s covers samples 88200 up to 132300. At 25 pictures a second each
  // spans 1764 samples, so the first sound is written just ahead of picture 50.
  const int64_t firstSample = static_cast<int64_t>(soundStart * rate);
  const int64_t lastSample = firstSample + static_cast<int64_t>(soundLength * rate);
  int64_t nextSample = firstSample;
  for (int f = 0; f < frames && good; ++f) {
    // The sound up to this picture's time goes first, so the file stays interleaved.
    const int64_t until = std::min<int64_t>(lastSample, static_cast<int64_t>(f + 1) * rate / fps);
    // Sound goes out in whole encoder frames, so it may run past until; the next picture then
    // needs less. Samples from lastSample on are silence that fills up the last frame.
    while (nextSample < until && good) {
      sound->nb_samples = soundFrame;
      sound->format = audio.codec->sample_fmt;
      sound->sample_rate = rate;
      av_channel_layout_copy(&sound->ch_layout, &audio.codec->ch_layout);
      good = av_frame_get_buffer(sound, 0) >= 0;
      for (int i = 0; i < soundFrame && good; ++i) {
        int64_t n = nextSample + i;
        double v = n < lastSample ? 0.5 * std::sin(2 * M_PI * 440.0 * n / rate) : 0.0;
        good = PutSample(sound, audio.codec->sample_fmt, i, v);
      }
      sound->pts = nextSample;
      good = good && audio.Send(sound);
      av_frame_unref(sound);
      nextSample += soundFrame;
    }
    picture->format = pixels;
    picture->width = width;
    picture->height = height;
    if (!good || av_frame_get_buffer(picture, 0) < 0) {
      good = false;
      break;
    }
    // The code's bars run top to bottom: one row, copied.
    for (int x = 0; x < width; ++x) picture->data[0][x] = (f >> (x * kCodeBits / width)) & 1 ? 235 : 16;
    // Rows are copied one by one because linesize may be wider than the picture.
    for (int y = 1; y < height; ++y) std::memcpy(picture->data[0] + y * picture->linesize[0], picture->data[0], width);
    // Both chroma planes have half the width and height; 128 is neutral, so the bars come out
    // without colour.
    for (int plane = 1; plane < 3; ++plane)
      for (int y = 0; y < height / 2; ++y) std::memset(picture->data[plane] + y * picture->linesize[plane], 128, width / 2);
    picture->pts = f;
    good = video.Send(picture);
    av_frame_unref(picture);
  }
  av_frame_free(&picture);
  av_frame_free(&sound);
  // Both encoders are drained before the one trailer, since each may still hold packets.
  return good && audio.Send(nullptr) && video.Send(nullptr) && av_write_trailer(video.format) >= 0;
}

int ReadFrameCode(const uint8_t* row, int width, int bytes) {
  int code = 0;
  for (int b = 0; b < kCodeBits; ++b) {
    // Samples the middle of each bar, away from edges that compression blurs. At width 64, bar 1
    // covers columns 6 to 10 and is read at 3 * 64 / 24 = 8.
    const uint8_t* p = row + static_cast<ptrdiff_t>((2 * b + 1) * width / (2 * kCodeBits)) * bytes;
    // The three channels are summed and compared with mid-grey, 384; white and black bars land far
    // to either side, in limited or full range.
    if (p[0] + p[1] + p[2] > 3 * 128) code |= 1 << b;
  }
  return code;
}

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorlet-media-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy. An
  // empty result means that no folder was made.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

void RemoveTree(const std::string& dir) {
  // With an error code remove_all does not throw, so a failed cleanup leaves the test's result
  // alone.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

bool WriteGarbage(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  for (int i = 0; i < 256; ++i) std::fputs("This is no movie, only words. ", f);
  // Buffered bytes may reach the disk only on closing, so a write error can first show here.
  return std::fclose(f) == 0;
}

}  // namespace testmedia

// The sound and GL libraries synchronise their own threads with atomics ThreadSanitizer cannot
// see, as they are not built with it; races reported inside them are theirs, not the tests'.
extern "C" const char* __tsan_default_suppressions() {
  // ThreadSanitizer's runtime looks this function up by its C name at startup. Each line drops
  // race reports whose stack matches the library named.
  return "race:libopenal.so\n"
         "race:swrast_dri.so\n";
}
