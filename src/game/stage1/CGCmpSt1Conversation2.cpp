#include "game/stage1/CGCmpSt1Conversation2.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The rival cuts in on the mid-boss, angry first; the last page has both speak at once.
constexpr T::CStep kSteps[] = {
    T::Start(),
    T::EnterFace(T::FACE_B, T::FACE_TELIRA_R, T::FROM_RIGHT | T::X_FROM_EDGE, 255, 93),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "見つけたわ、コルネ！", "今日こそ決着をつけてあげる。", "覚悟はいい？"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラ！？", "どうしてあなたが敵の側に……。", "学園のみんなも待ってるのに。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "学園なんて関係ないわ。", "わたしはただ、あなたに", "勝ちたいだけ。"),
    T::Button(),
    T::Page(T::BALLOON_B, "いつもいつも先を越されて。", "もう二番手はうんざりなの。", "この機体なら負けない！"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::Page(T::BALLOON_A, "そんなことで……。", "ばかみたい！"),
    T::WaitBalloon(T::BALLOON_A),
    T::Button(),
    T::Page(T::BALLOON_A, "勝ち負けなんてどうでもいい。", "こんなの、テリラらしくないよ。", "いますぐ降りて！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "うるさいっ！", "あなたに何がわかるの！", "いくわよ！"),
    T::Button(),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_NORMAL),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA),
    T::Page(T::BALLOON_B, "……でも、少しだけ", "手加減してあげてもいいわ。", "昔のよしみでね。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "手加減なんていらない。", "本気でぶつかって、", "それで目を覚まさせてあげる。"),
    T::Button(),
    T::Page(T::BALLOON_A, "だから、テリラも本気で来て。", "わたしは逃げないから。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "……ふん。", "いい顔するじゃない。", "それでこそコルネよ。"),
    T::Button(),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "行くよ、テリラ！", "恨みっこなしだからね。", "全力で！"),
    T::Button(),
    T::Page(T::BALLOON_B, "望むところよ！"),
    T::Page(T::BALLOON_A, "勝負！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

const T::CScript kScript = {{&T::KIND_UPPER, &T::KIND_RIGHT_FAR, nullptr}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt1Conversation2::CGCmpSt1Conversation2() : CGCmpTalkScene(&kScript) {}

CGCmpSt1Conversation2::~CGCmpSt1Conversation2() = default;

int CGCmpSt1Conversation2::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt1Conversation2(), pStage, "CGCmpSt1Conversation2");
}
