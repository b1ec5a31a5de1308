/*
 * Draws frames one at a time through a callback, converts each to planar YUV 4:2:0 and passes it
 * to the encoder and on to the muxer. Write sets up in the order the libraries need: codec fields,
 * opening the codec, stream parameters, opening the file, header. One frame object serves the
 * whole run, refilled by ToYuv420 and handed to SAVEncoding::Drain. A failing step ends the call
 * through SAVEncoding::Fail.
 */
#include "CMovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>

#include "CCanvas.h"
#include "SAVEncoding.h"

namespace {

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v))); }

// BT.601 studio range, chroma averaged over each 2 x 2 block; the canvas is laid over black.
void ToYuv420(const CCanvas& canvas, AVFrame* frame) {
  const int w = canvas.GetWidth(), h = canvas.GetHeight();
  auto rgb = [&](int x, int y, double out[3]) {
    const CCanvas::SColor c = canvas.Get(x, y);
    out[0] = c.r * c.a * 255.0, out[1] = c.g * c.a * 255.0, out[2] = c.b * c.a * 255.0;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double p[3];
      rgb(x, y, p);
      // Rows are linesize bytes apart, which may be more than the width. White gives 16 + 0.859 *
      // 255, rounded to 235; black gives 16.
      frame->data[0][y * frame->linesize[0] + x] = Byte(16 + 0.257 * p[0] + 0.504 * p[1] + 0.098 * p[2]);
    }
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) {
      double sum[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        double p[3];
        rgb(2 * x + k % 2, 2 * y + k / 2, p);
        for (int c = 0; c < 3; ++c) sum[c] += p[c] / 4;
      }
      frame->data[1][y * frame->linesize[1] + x] = Byte(128 - 0.148 * sum[0] - 0.291 * sum[1] + 0.439 * sum[2]);
      frame->data[2][y * frame->linesize[2] + x] = Byte(128 + 0.439 * sum[0] - 0.368 * sum[1] - 0.071 * sum[2]);
    }
}

}  // namespace

int CMovieWriter::Write(const std::string& strPath, int nWidth, int nHeight, int nFps, int nFrames, int nQuantiser,
                        const std::function<CCanvas(int, int)>& drawFrame) {
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!encoder) return SAVEncoding::Fail(strPath, "no MPEG-4 encoder");
  SAVEncoding e;
  if (avformat_alloc_output_context2(&e.format, nullptr, "avi", strPath.c_str()) < 0)
    return SAVEncoding::Fail(strPath, "no AVI muxer");
  e.format->flags |= AVFMT_FLAG_BITEXACT;
  AVStream* stream = avformat_new_stream(e.format, nullptr);
  e.codec = avcodec_alloc_context3(encoder);
  if (!stream || !e.codec) return SAVEncoding::Fail(strPath, "out of memory");
  e.codec->width = nWidth;
  e.codec->height = nHeight;
  e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one frame, so the frame number serves as the time stamp: at 25 fps frame 50 falls
  // at 2 seconds.
  e.codec->time_base = AVRational{1, nFps};
  e.codec->framerate = AVRational{nFps, 1};
  e.codec->gop_size = nFps;
  e.codec->max_b_frames = 0;
  e.codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  // With the QSCALE flag the encoder reads a fixed quantiser from here, in lambda units.
  e.codec->global_quality = nQuantiser * FF_QP2LAMBDA;
  e.codec->thread_count = 1;  // one thread: slices come out the same every run
  // Has to be set before the codec opens, since that is when its headers are made.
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
  e.frame->format = AV_PIX_FMT_YUV420P;
  e.frame->width = nWidth;
  e.frame->height = nHeight;
  if (av_frame_get_buffer(e.frame, 0) < 0) return SAVEncoding::Fail(strPath, "out of memory");
  for (int i = 0; i < nFrames; ++i) {
    const CCanvas canvas = drawFrame(i, nFrames);
    // ToYuv420 takes its bounds from the canvas, so a larger one would write past the planes.
    if (canvas.GetWidth() != nWidth || canvas.GetHeight() != nHeight) return SAVEncoding::Fail(strPath, "a frame of another size");
    // The encoder may still hold a reference to the last picture; this gives the frame a buffer of
    // its own before it is overwritten.
    if (av_frame_make_writable(e.frame) < 0) return SAVEncoding::Fail(strPath, "out of memory");
    ToYuv420(canvas, e.frame);
    e.frame->pts = i;
    if (!e.Drain(stream, e.frame)) return SAVEncoding::Fail(strPath, "encoding failed");
  }
  // A null frame tells the encoder that no more will come, so packets it held back get out before
  // the trailer.
  if (!e.Drain(stream, nullptr)) return SAVEncoding::Fail(strPath, "encoding failed");
  if (av_write_trailer(e.format) < 0) return SAVEncoding::Fail(strPath, "cannot finish the file");
  return 1;
}
