#include "game/stage4/CGCmpSt4Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The rival, repaired, blocks the way to test the heroine; her face changes with her mood.
constexpr T::CStep kSteps[] = {
    T::Start(),
    T::EnterFace(T::FACE_B, T::FACE_TELIRA_R, T::FROM_RIGHT | T::X_FROM_EDGE, 255, 93),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "待ちなさい、コルネ！", "ここから先へは", "行かせないわ。"),
    T::Button(),
    T::Page(T::BALLOON_B, "ヴォルマーの基地は", "この街の向こうにある。", "でも、あなたひとりじゃ",
            "きっと罠にはまる。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラ！ もう大丈夫なの？", "止めるって、どういうこと？", "一緒に来てくれるんじゃ……。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "一緒に行くかどうかは、", "わたしが決めるの。", "あなたの腕を確かめてからね。"),
    T::Button(),
    T::Page(T::BALLOON_B, "この前のは、", "機体の暴走で負けただけ。", "本当の勝負はまだよ。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "もう、素直じゃないなあ。", "心配してくれてるんでしょ？", "ありがとう、テリラ。",
            "でも、手は抜かないよ。"),
    T::Button(),
    T::Page(T::BALLOON_A, "わたしの腕、", "しっかり見ててね。", "置いていかれないでよ？"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA_R),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "な、なによそれ！", "置いていかれるのは", "あなたの方よ！"),
    T::Button(),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_NORMAL),
    T::Page(T::BALLOON_B, "この修理したての子で、", "今度こそ勝ってみせる。", "泣いても知らないから。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "望むところだよ。", "終わったら、一緒に", "ヴォルマーを止めに行こう。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "……勝てたら、", "考えてあげてもいいわ。", "だから、全力で", "かかってきなさい。"),
    T::Button(),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "うん。", "全力でいくよ。", "テリラ！"),
    T::Button(),
    T::Page(T::BALLOON_B, "ふふっ、", "いくわよ！"),
    T::Page(T::BALLOON_A, "勝負！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

const T::CScript kScript = {{&T::KIND_UPPER, &T::KIND_RIGHT_FAR, nullptr}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt4Conversation1::CGCmpSt4Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt4Conversation1::~CGCmpSt4Conversation1() = default;

int CGCmpSt4Conversation1::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt4Conversation1(), pStage, "CGCmpSt4Conversation1");
}
