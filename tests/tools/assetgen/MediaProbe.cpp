/*
 * Opens a media file with FFmpeg and decodes it to the end, counting the samples or pictures that
 * really come out instead of trusting the container's header. A file that cannot be opened, has
 * more or less than one stream or has no usable decoder returns early, before opened is set.
 */
#include "MediaProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

SMediaProbe ProbeMedia(const std::string& path) {
  SMediaProbe probe;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return probe;
  if (avformat_find_stream_info(format, nullptr) < 0 || format->nb_streams != 1) {
    avformat_close_input(&format);
    return probe;
  }
  const AVCodecParameters* par = format->streams[0]->codecpar;
  const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
  AVCodecContext* codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
  if (!codec || avcodec_parameters_to_context(codec, par) < 0 || avcodec_open2(codec, decoder, nullptr) < 0) {
    // Reached with a null codec as well, which avcodec_free_context accepts.
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return probe;
  }
  probe.opened = true;
  probe.codec = decoder->name;
  probe.channels = par->ch_layout.nb_channels;
  probe.rate = par->sample_rate;
  probe.width = par->width;
  probe.height = par->height;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // One packet may yield no frame or several, so this takes frames until the decoder asks for more
  // input or is finished.
  auto receive = [&] {
    while (avcodec_receive_frame(codec, frame) == 0) {
      if (par->codec_type == AVMEDIA_TYPE_AUDIO) probe.samples += frame->nb_samples;
      if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
        // Only the first picture is kept. Its rows are copied without their padding, as linesize
        // may exceed the width, so pixel (x, y) ends up at y * width + x.
        if (probe.frames == 0)
          for (int y = 0; y < frame->height; ++y)
            for (int x = 0; x < frame->width; ++x)
              probe.firstFrameLuma.push_back(frame->data[0][y * frame->linesize[0] + x]);
        ++probe.frames;
      }
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
    receive();
  }
  // A null packet tells the decoder that the input has ended. Without it, frames still held back
  // would be missing from the counts.
  avcodec_send_packet(codec, nullptr);
  receive();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return probe;
}
