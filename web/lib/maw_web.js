// C-callable helpers of the page, linked into every web program (maw_web_program in cmake/Web.cmake).
mergeInto(LibraryManager.library, {
  // Browsers start audio only from a user gesture. emscripten's OpenAL resumes its context on the first
  // touchstart, which does not count as one (a tap's touchend does), and then stops listening. This keeps
  // listening to the gestures that count until every OpenAL context runs.
  maw_web_resume_audio_on_gesture__deps: ['$AL'],
  maw_web_resume_audio_on_gesture: function() {
    var events = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
    function resume() {
      var suspended = 0;
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx.state !== 'running') {
          suspended++;
          ctx.audioCtx.resume();
        }
      }
      if (!suspended) events.forEach(function(e) { document.removeEventListener(e, resume, true); });
    }
    events.forEach(function(e) { document.addEventListener(e, resume, true); });
  },

  // The program's saved files reach the browser's persistent storage (the page's persist folder; nothing when the
  // page has none).
  maw_web_persist: function() {
    if (Module.mawPersist) Module.mawPersist();
  },

  // 1 when some OpenAL context's audio runs.
  maw_web_audio_running__deps: ['$AL'],
  maw_web_audio_running: function() {
    for (var id in AL.contexts) {
      if (AL.contexts[id] && AL.contexts[id].audioCtx.state === 'running') return 1;
    }
    return 0;
  },
});
