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
#include <filesystem>
#include <vector>

namespace testmedia {
namespace {

struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVPacket* packet = nullptr;

  ~Writer() {
    avcodec_free_context(&codec);
    av_packet_free(&packet);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  bool Open(const std::string& path, const char* codecName, const std::function<void(AVCodecContext*)>& setup) {
    av_log_set_level(AV_LOG_ERROR);
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()) < 0) return false;
    const AVCodec* encoder = avcodec_find_encoder_by_name(codecName);
    if (!encoder) return false;
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    packet = av_packet_alloc();
    if (!stream || !codec || !packet) return false;
    setup(codec);
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    codec->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    if (avcodec_open2(codec, encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
    stream->time_base = codec->time_base;
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    return avformat_write_header(format, nullptr) >= 0;
  }

  bool Send(AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    for (;;) {
      int r = avcodec_receive_packet(codec, packet);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }

  bool Finish() { return Send(nullptr) && av_write_trailer(format) >= 0; }
};

}  // namespace

bool WriteTune(const std::string& path, double seconds, const char* codecName) {
  Writer w;
  const int rate = 44100;
  bool ok = w.Open(path, codecName, [&](AVCodecContext* c) {
    c->sample_rate = rate;
    av_channel_layout_default(&c->ch_layout, 1);
    const AVCodec* codec = c->codec;
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->time_base = {1, rate};
    c->bit_rate = 64000;
  });
  if (!ok) return false;
  AVFrame* frame = av_frame_alloc();
  int frameSize = w.codec->frame_size > 0 ? w.codec->frame_size : 1024;
  int total = static_cast<int>(seconds * rate);
  bool good = true;
  for (int done = 0; done < total && good; done += frameSize) {
    int n = std::min(frameSize, total - done);
    if (w.codec->frame_size > 0 && !(w.codec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
      n = frameSize;  // the last frame is padded with silence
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
      switch (w.codec->sample_fmt) {
        case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(frame->data[0])[i] = static_cast<int16_t>(v * 32767); break;
        case AV_SAMPLE_FMT_S32: reinterpret_cast<int32_t*>(frame->data[0])[i] = static_cast<int32_t>(v * 2147483647.0); break;
        case AV_SAMPLE_FMT_FLTP:
        case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(frame->data[0])[i] = static_cast<float>(v); break;
        default: good = false;
      }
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
      c->flags |= AV_CODEC_FLAG_QSCALE;
      c->global_quality = FF_QP2LAMBDA * 2;
    }
  });
  if (!ok) return false;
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
        p[0] = c & 0xFF;
        p[1] = (c >> 8) & 0xFF;
        p[2] = (c >> 16) & 0xFF;
      }
    frame->format = target;
    frame->width = width;
    frame->height = height;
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

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorlet-media-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

void RemoveTree(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

bool WriteGarbage(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  for (int i = 0; i < 256; ++i) std::fputs("This is no movie, only words. ", f);
  return std::fclose(f) == 0;
}

}  // namespace testmedia

// The sound and GL libraries synchronise their own threads with atomics ThreadSanitizer cannot
// see, as they are not built with it; races reported inside them are theirs, not the tests'.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libopenal.so\n"
         "race:swrast_dri.so\n";
}
