/*
 * Splits interleaved 16-bit samples into frames of planar floats, encodes them and writes the
 * packets into a container file. The codec is configured and opened before its parameters are
 * copied to the stream, and the file and header come before the first packet. Each pass of the
 * loop fills in the shared frame anew, sends it through SAVEncoding::Drain and releases its
 * buffers. A last Drain with a null frame and then the trailer finish the file.
 */
#include "COggWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>

#include "SAVEncoding.h"

int COggWriter::Write(const std::string& strPath, const std::vector<int16_t>& arySamples, int nChannels, int nRate,
                      double quality) {
  const AVCodec* encoder = avcodec_find_encoder_by_name("libvorbis");
  if (!encoder) return SAVEncoding::Fail(strPath, "no Vorbis encoder");
  SAVEncoding e;
  if (avformat_alloc_output_context2(&e.format, nullptr, "ogg", strPath.c_str()) < 0)
    return SAVEncoding::Fail(strPath, "no Ogg muxer");
  e.format->flags |= AVFMT_FLAG_BITEXACT;
  AVStream* stream = avformat_new_stream(e.format, nullptr);
  e.codec = avcodec_alloc_context3(encoder);
  if (!stream || !e.codec) return SAVEncoding::Fail(strPath, "out of memory");
  e.codec->sample_rate = nRate;
  av_channel_layout_default(&e.codec->ch_layout, nChannels);
  e.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  e.codec->time_base = AVRational{1, nRate};
  e.codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  e.codec->global_quality = static_cast<int>(quality * FF_QP2LAMBDA);
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec, encoder, nullptr) < 0) return SAVEncoding::Fail(strPath, "the encoder refuses the format");
  if (avcodec_parameters_from_context(stream->codecpar, e.codec) < 0) return SAVEncoding::Fail(strPath, "no stream parameters");
  stream->time_base = e.codec->time_base;
  if (avio_open(&e.format->pb, strPath.c_str(), AVIO_FLAG_WRITE) < 0) return SAVEncoding::Fail(strPath, "cannot open the file");
  e.opened = true;
  if (avformat_write_header(e.format, nullptr) < 0) return SAVEncoding::Fail(strPath, "cannot write the header");

  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  if (!e.frame || !e.packet) return SAVEncoding::Fail(strPath, "out of memory");
  // An encoder that takes frames of any length may report 0; then 1024 samples per channel are
  // sent at a time.
  const int frameSize = e.codec->frame_size > 0 ? e.codec->frame_size : 1024;
  // Counted per channel; with frames of 1024, a total of 2500 gives 1024, 1024 and 452.
  const size_t total = arySamples.size() / static_cast<size_t>(nChannels);
  for (size_t first = 0; first < total; first += static_cast<size_t>(frameSize)) {
    const int count = static_cast<int>(std::min(static_cast<size_t>(frameSize), total - first));
    e.frame->nb_samples = count;
    e.frame->format = e.codec->sample_fmt;
    e.frame->sample_rate = nRate;
    if (av_channel_layout_copy(&e.frame->ch_layout, &e.codec->ch_layout) < 0 || av_frame_get_buffer(e.frame, 0) < 0)
      return SAVEncoding::Fail(strPath, "out of memory");
    for (int c = 0; c < nChannels; ++c) {
      float* plane = reinterpret_cast<float*>(e.frame->data[c]);
      // Sample i of channel c sits at (first + i) * nChannels + c. Dividing by 32768 maps -32768
      // to -1.0 and 32767 to just below 1.0.
      for (int i = 0; i < count; ++i) plane[i] = arySamples[(first + i) * nChannels + c] / 32768.0f;
    }
    // In samples, to match the time base of 1 / nRate.
    e.frame->pts = static_cast<int64_t>(first);
    // The result is kept until the frame is released, so its buffers are dropped on failure too.
    const bool sent = e.Drain(stream, e.frame);
    av_frame_unref(e.frame);
    if (!sent) return SAVEncoding::Fail(strPath, "encoding failed");
  }
  if (!e.Drain(stream, nullptr)) return SAVEncoding::Fail(strPath, "encoding failed");
  if (av_write_trailer(e.format) < 0) return SAVEncoding::Fail(strPath, "cannot finish the file");
  return 1;
}
