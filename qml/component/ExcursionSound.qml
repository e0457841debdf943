import QtMultimedia 5.15

// The sound of a sensor outside its limits; made only when the user wants it.
SoundEffect {
    source: "qrc:/audio/beep1.wav"
}
