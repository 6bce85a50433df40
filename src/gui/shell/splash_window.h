#pragma once
// TForm_Splash: the borderless picture shown above everything while the program starts.
// Three pictures lie on top of each other, one per language (Polish, English, German); the
// one for the interface language is visible. For any other language the top one (Image3)
// shows.

#include <QWidget>

class QLabel;

namespace velx {

class TForm_Splash : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 452;
    static constexpr int kHeight = 401;

    explicit TForm_Splash(int language, QWidget* parent = nullptr);

    // Shows the window centred on the screen and paints it at once.
    void showCentred();
    // Fades out in 101 steps, each painted, and closes.
    void fadeOutAndClose();
    // The picture that is visible: 1, 2 or 3 (Image1 .. Image3).
    int visiblePicture() const;

private:
    QLabel* images_[3] = {};
};

} // namespace velx
