.pragma library

// The named colours with their dark-appearance values. They live here rather
// than in DesignTokens so that TypeStyle can use them without importing the
// module: two singletons of one module that both import it form a cycle the
// type loader refuses.
function rgb(r, g, b) {
  return Qt.rgba(r / 255, g / 255, b / 255, 1)
}

const red = rgb(255, 69, 58)
const orange = rgb(255, 159, 10)
const yellow = rgb(255, 214, 10)
const green = rgb(48, 209, 88)
const mint = rgb(99, 230, 226)
const teal = rgb(64, 200, 224)
const cyan = rgb(100, 210, 255)
const blue = rgb(10, 132, 255)
const indigo = rgb(94, 92, 230)
const purple = rgb(191, 90, 242)
const pink = rgb(255, 55, 95)
const brown = rgb(172, 142, 104)
const gray = rgb(142, 142, 147)
