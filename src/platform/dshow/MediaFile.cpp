/*
 * Demultiplexes a media file and decodes the streams chosen by the caller. Open prepares the
 * container, OpenDecoder fills the slot of one stream, and ReceiveFrame then alternates between
 * draining those decoders and feeding them the next packet. SeekTo resets both the container and
 * the decoders, so decoding can resume elsewhere. m_decoders has one slot per container stream, so
 * a stream index serves both arrays. Times leave in 100 ns units counted from the container's
 * start time.
 */
#include "platform/dshow/MediaFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <climits>

namespace {

constexpr AVRational kHundredNs = {1, 10000000};

AVMediaType ToAv(MediaFile::Kind kind) {
  return kind == MediaFile::Kind::Video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
}

// Cover pictures of music files are video streams of one frame; they are not a movie.
bool Renderable(const AVStream* stream, MediaFile::Kind kind) {
  return stream->codecpar->codec_type == ToAv(kind) && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

}  // namespace

std::unique_ptr<MediaFile> MediaFile::Open(const std::string& path) {
  std::unique_ptr<MediaFile> file(new MediaFile());
  file->m_path = path;
  // On failure the unique_ptr runs the destructor, which copes with a half-built object: the
  // FFmpeg free functions accept null pointers.
  if (!file->OpenInput()) return nullptr;
  file->m_pPacket = av_packet_alloc();
  if (!file->m_pPacket) return nullptr;
  return file;
}

MediaFile::~MediaFile() {
  CloseInput();
  av_packet_free(&m_pPacket);
}

bool MediaFile::OpenInput() {
  // The log level is global to libavutil, so this silences FFmpeg for the whole process.
  av_log_set_level(AV_LOG_QUIET);
  // On failure avformat_open_input frees the context itself and leaves the pointer null, so no
  // CloseInput is needed here.
  if (avformat_open_input(&m_pFormat, m_path.c_str(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(m_pFormat, nullptr) < 0 || m_pFormat->nb_streams == 0) {
    CloseInput();
    return false;
  }
  m_decoders.assign(m_pFormat->nb_streams, nullptr);
  m_endOfInput = false;
  return true;
}

void MediaFile::CloseInput() {
  // The reference matters: avcodec_free_context nulls the slot itself, so a second CloseInput
  // finds nothing left to free.
  for (AVCodecContext*& decoder : m_decoders) avcodec_free_context(&decoder);
  avformat_close_input(&m_pFormat);
}

std::vector<int> MediaFile::Streams(Kind kind) const {
  std::vector<int> streams;
  for (unsigned i = 0; i < m_pFormat->nb_streams; ++i)
    if (Renderable(m_pFormat->streams[i], kind)) streams.push_back(static_cast<int>(i));
  return streams;
}

int MediaFile::BestStream(Kind kind) const {
  int best = av_find_best_stream(m_pFormat, ToAv(kind), -1, -1, nullptr, 0);
  // The library's choice may be an attached picture, so it must pass the same filter as Streams;
  // otherwise the first renderable stream is taken.
  if (best >= 0 && Renderable(m_pFormat->streams[best], kind)) return best;
  std::vector<int> streams = Streams(kind);
  return streams.empty() ? -1 : streams.front();
}

bool MediaFile::OpenDecoder(int stream) {
  if (stream < 0 || stream >= static_cast<int>(m_decoders.size())) return false;
  // Opening twice is harmless and keeps the decoder's state.
  if (m_decoders[stream]) return true;
  const AVCodecParameters* parameters = m_pFormat->streams[stream]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (!codec) return false;
  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  if (!decoder) return false;
  if (avcodec_parameters_to_context(decoder, parameters) < 0 || avcodec_open2(decoder, codec, nullptr) < 0) {
    avcodec_free_context(&decoder);
    return false;
  }
  decoder->pkt_timebase = m_pFormat->streams[stream]->time_base;
  m_decoders[stream] = decoder;
  return true;
}

AVCodecContext* MediaFile::Decoder(int stream) const {
  return stream >= 0 && stream < static_cast<int>(m_decoders.size()) ? m_decoders[stream] : nullptr;
}

LONGLONG MediaFile::Duration() const {
  // The container's own length is in microseconds, so 2000000 becomes 20000000. Without it, the
  // longest stream with a known length decides.
  if (m_pFormat->duration != AV_NOPTS_VALUE && m_pFormat->duration > 0)
    return av_rescale_q(m_pFormat->duration, AV_TIME_BASE_Q, kHundredNs);
  LONGLONG longest = 0;
  for (unsigned i = 0; i < m_pFormat->nb_streams; ++i) {
    const AVStream* s = m_pFormat->streams[i];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
      longest = std::max<LONGLONG>(longest, av_rescale_q(s->duration, s->time_base, kHundredNs));
  }
  return longest;
}

LONGLONG MediaFile::FrameTime(int stream, const AVFrame* frame) const {
  int64_t ts = frame->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = frame->pts;
  // -1 marks a frame without any timestamp.
  if (ts == AV_NOPTS_VALUE) return -1;
  const AVStream* s = m_pFormat->streams[stream];
  LONGLONG t = av_rescale_q(ts, s->time_base, kHundredNs);
  // Files may start at a nonzero time. With a time base of 1/90000, ts 90000 gives 10000000; a
  // start_time of 500000 microseconds takes off 5000000, leaving 5000000.
  if (m_pFormat->start_time != AV_NOPTS_VALUE) t -= av_rescale_q(m_pFormat->start_time, AV_TIME_BASE_Q, kHundredNs);
  return t;
}

LONGLONG MediaFile::FramePeriod(int stream) const {
  const AVStream* s = m_pFormat->streams[stream];
  AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) return 0;
  // The period is the inverse of the rate, rounded to nearest: 30000/1001 frames per second gives
  // 333667.
  return av_rescale(10000000, rate.den, rate.num);
}

// Each round asks the open decoders for a frame before reading another packet, so none still holds
// finished output when it is fed. With no decoder open it returns 0 without reading.
int MediaFile::ReceiveFrame(AVFrame* frame, int* stream) {
  for (;;) {
    bool anyOpen = false;
    for (size_t i = 0; i < m_decoders.size(); ++i) {
      AVCodecContext* decoder = m_decoders[i];
      if (!decoder) continue;
      int r = avcodec_receive_frame(decoder, frame);
      if (r == 0) {
        *stream = static_cast<int>(i);
        return 1;
      }
      // EAGAIN means the decoder wants more input, EOF that it is fully drained; other codes
      // abort.
      if (r != AVERROR_EOF) anyOpen = true;
      if (r != AVERROR(EAGAIN) && r != AVERROR_EOF) return -1;
    }
    if (!anyOpen) return 0;
    if (m_endOfInput) {
      // Decoders still open after their flush packet have nothing more to give.
      return 0;
    }
    int r = av_read_frame(m_pFormat, m_pPacket);
    if (r < 0) {
      // Some demuxers report another error at the end of the data, so the I/O state is checked too
      // before calling it a failure.
      if (r != AVERROR_EOF && !avio_feof(m_pFormat->pb)) return -1;
      // A null packet starts draining: the next rounds collect the frames the decoders held back
      // for reordering.
      for (AVCodecContext* decoder : m_decoders)
        if (decoder) avcodec_send_packet(decoder, nullptr);
      m_endOfInput = true;
      continue;
    }
    // Packets of unopened streams, or of streams that appeared after opening, get null here and
    // are skipped.
    AVCodecContext* decoder = Decoder(m_pPacket->stream_index);
    // A damaged packet is dropped as a player would; the stream goes on.
    if (decoder) avcodec_send_packet(decoder, m_pPacket);
    av_packet_unref(m_pPacket);
  }
}

bool MediaFile::SeekTo(LONGLONG position) {
  int64_t target = av_rescale_q(position, kHundredNs, AV_TIME_BASE_Q);
  if (m_pFormat->start_time != AV_NOPTS_VALUE) target += m_pFormat->start_time;
  // The target is also the upper limit, so the seek cannot land after it. Stream -1 makes the
  // units microseconds.
  if (avformat_seek_file(m_pFormat, -1, INT64_MIN, target, target, AVSEEK_FLAG_BACKWARD) >= 0) {
    // Frames and references from the old position must go, and flushing also lets a drained
    // decoder accept packets again.
    for (AVCodecContext* decoder : m_decoders)
      if (decoder) avcodec_flush_buffers(decoder);
    m_endOfInput = false;
    return true;
  }
  // Formats without an index rewind by reading the file again from its start.
  std::vector<int> opened;
  // The opened indexes are noted first because CloseInput empties the slots.
  for (size_t i = 0; i < m_decoders.size(); ++i)
    if (m_decoders[i]) opened.push_back(static_cast<int>(i));
  CloseInput();
  if (!OpenInput()) return false;
  for (int stream : opened)
    if (!OpenDecoder(stream)) return false;
  return true;
}
