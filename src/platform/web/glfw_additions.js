// What the window code asks of GLFW 3.3 that Emscripten 3.1.6's GLFW does not have.
mergeInto(LibraryManager.library, {
  // The browser's GLFW reports no errors of its own: nothing to describe.
  glfwGetError: function(description) {
    if (description) HEAP32[description >> 2] = 0;
    return 0;
  },
});
